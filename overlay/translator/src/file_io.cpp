// Whole-file reads and the all-or-nothing replacement of outputs, with errors that name the file and say
// why in words a user can act on.
#include "file_io.h"
#include "psx_common/hex_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>

namespace psx::translator {
namespace {

namespace fs = std::filesystem;

std::string reason(int error, bool writing) {
    switch (error) {
    case ENOENT:
        return writing ? "no such folder" : "no such file";
    case EISDIR:
        return "it is a folder";
    case EROFS:
        return "the file system is read-only";
    case ENOSPC:
        return "the disk is full";
    default:
        return std::strerror(error);
    }
}

[[noreturn]] void fail(const std::string &what, const std::string &path, int error, bool writing) {
    throw FileError("cannot " + what + " " + path + ": " + reason(error, writing));
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

// Reads at most limit bytes: a larger file (or an endless one, such as a device) is refused with the
// reason `larger`, after one byte past the limit has been read.
std::string read_bytes(const std::string &path, size_t limit, const char *larger) {
    File in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) fail("read", path, errno, false);
    std::string bytes;
    char chunk[1 << 16];
    while (const size_t got =
               std::fread(chunk, 1, std::min(sizeof chunk, limit + 1 - bytes.size()), in.get())) {
        bytes.append(chunk, got);
        if (bytes.size() > limit) throw FileError("cannot read " + path + ": " + larger);
    }
    if (std::ferror(in.get())) fail("read", path, errno, false);
    return bytes;
}

// An output that already holds content is left alone. Only a regular file of content's size is read, a
// chunk at a time against the content, so neither a device nor a large file is read in.
bool holds(const std::string &path, const std::string &content) {
    std::error_code error;
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != content.size() || error)
        return false;
    File in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return false; // unreadable: replaced like any changed output
    char chunk[1 << 16];
    size_t at = 0;
    while (const size_t got = std::fread(chunk, 1, sizeof chunk, in.get())) {
        if (got > content.size() - at || std::memcmp(chunk, content.data() + at, got) != 0) return false;
        at += got;
    }
    return !std::ferror(in.get()) && at == content.size();
}

// A random name beside path, the output's name with a number and ".tmp" after it, taken only when no file
// has it: another run writing the same output at once, or a file of the user's, is never opened, removed
// or replaced. Returns the name of the temporary, written whole and closed; on any failure removes it.
std::string write_temporary(const OutputFile &output) {
    static std::random_device random;
    constexpr int kAttempts = 16; // a name is taken by chance one time in 2^64: a few tries settle it
    std::FILE *out = nullptr;
    std::string temporary;
    for (int attempt = 0; !out; ++attempt) {
        const uint64_t number = uint64_t{random()} << 32 | random();
        temporary =
            output.path + "." + hex_digits(uint32_t(number >> 32)) + hex_digits(uint32_t(number)) + ".tmp";
        out = std::fopen(temporary.c_str(), "wbx");
        if (!out && (errno != EEXIST || attempt + 1 == kAttempts)) fail("write", output.path, errno, true);
    }
    const bool written =
        std::fwrite(output.content.data(), 1, output.content.size(), out) == output.content.size() &&
        std::fflush(out) == 0;
    int error = errno;
    if (std::fclose(out) == 0 && written) return temporary;
    if (written) error = errno; // the close failed
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fail("write", output.path, error, true);
}

void remove_temporaries(const std::vector<std::string> &temporaries, size_t from) {
    std::error_code ignored;
    for (size_t i = from; i < temporaries.size(); ++i)
        fs::remove(temporaries[i], ignored);
}

} // namespace

std::string read_manifest_file(const std::string &path) {
    return read_bytes(path, kManifestLimit, "it holds more than 1 MiB, far more than any manifest");
}

std::vector<uint8_t> read_image_file(const std::string &path) {
    const std::string bytes =
        read_bytes(path, kImageLimit, "it holds more than 8 MiB, more than the console's RAM");
    return {bytes.begin(), bytes.end()};
}

void replace_files_if_changed(const std::vector<OutputFile> &outputs) {
    std::vector<const OutputFile *> changed;
    for (const OutputFile &output : outputs)
        if (!holds(output.path, output.content)) changed.push_back(&output);

    std::vector<std::string> temporaries; // one per changed output, in the same order
    for (const OutputFile *output : changed) {
        try {
            temporaries.push_back(write_temporary(*output));
        } catch (const FileError &) {
            remove_temporaries(temporaries, 0);
            throw;
        }
    }
    for (size_t i = 0; i < changed.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), changed[i]->path.c_str()) == 0) continue;
        const int error = errno;
        remove_temporaries(temporaries, i);
        std::string message =
            "cannot move " + temporaries[i] + " over " + changed[i]->path + ": " + reason(error, true);
        for (size_t done = 0; done < i; ++done)
            message += (done ? ", " : " (already replaced: ") + changed[done]->path;
        throw FileError(message + (i ? ")" : ""));
    }
}

} // namespace psx::translator
