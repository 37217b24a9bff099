// Whole-file reads and the all-or-nothing replacement of outputs, with errors that name the file and say
// why in words a user can act on.
#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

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

// Creates the temporary afresh (a stale one from an interrupted run is removed first), never opening
// whatever else may stand under its name; on any failure removes it again.
void write_temporary(const OutputFile &output) {
    const std::string temporary = temporary_of(output.path);
    std::error_code ignored;
    const fs::file_type stale = fs::symlink_status(temporary, ignored).type();
    if (stale == fs::file_type::regular || stale == fs::file_type::symlink) fs::remove(temporary, ignored);
    std::FILE *out = std::fopen(temporary.c_str(), "wbx");
    if (!out) fail("write", output.path, errno, true);
    const bool written =
        std::fwrite(output.content.data(), 1, output.content.size(), out) == output.content.size() &&
        std::fflush(out) == 0;
    int error = errno;
    if (std::fclose(out) == 0 && written) return;
    if (written) error = errno; // the close failed
    fs::remove(temporary, ignored);
    fail("write", output.path, error, true);
}

void remove_temporaries(const std::vector<const OutputFile *> &outputs, size_t from, size_t to) {
    std::error_code ignored;
    for (size_t i = from; i < to; ++i)
        fs::remove(temporary_of(outputs[i]->path), ignored);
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

std::string temporary_of(const std::string &path) {
    return path + ".tmp";
}

void replace_files_if_changed(const std::vector<OutputFile> &outputs) {
    std::vector<const OutputFile *> changed;
    for (const OutputFile &output : outputs)
        if (!holds(output.path, output.content)) changed.push_back(&output);

    for (size_t i = 0; i < changed.size(); ++i) {
        try {
            write_temporary(*changed[i]);
        } catch (const FileError &) {
            remove_temporaries(changed, 0, i);
            throw;
        }
    }
    for (size_t i = 0; i < changed.size(); ++i) {
        if (std::rename(temporary_of(changed[i]->path).c_str(), changed[i]->path.c_str()) == 0) continue;
        const int error = errno;
        remove_temporaries(changed, i, changed.size());
        std::string message = "cannot move " + temporary_of(changed[i]->path) + " over " + changed[i]->path +
                              ": " + reason(error, true);
        for (size_t done = 0; done < i; ++done)
            message += (done ? ", " : " (already replaced: ") + changed[done]->path;
        throw FileError(message + (i ? ")" : ""));
    }
}

} // namespace psx::translator
