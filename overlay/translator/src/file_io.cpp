// Whole-file reads and atomic replacement of outputs.
#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace psx::translator {
namespace {

// Files are read in blocks of this size: fast, and the file never sizes an allocation before its bytes
// have arrived.
constexpr std::streamsize kBlock = 1 << 16;

// Calls take(bytes, count) for each block of the open stream in turn until take answers false.
template <typename Take> void for_each_block(std::ifstream &in, Take take) {
    std::string block(kBlock, '\0');
    while (in.read(block.data(), kBlock) || in.gcount() > 0)
        if (!take(block.data(), static_cast<size_t>(in.gcount()))) return;
}

std::string read_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    std::string bytes;
    for_each_block(in, [&](const char *data, size_t count) {
        bytes.append(data, count);
        return true;
    });
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// Whether the file at path holds exactly content; compares block by block and stops at the first difference.
bool file_holds(const std::string &path, const std::string &content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    size_t matched = 0;
    bool same = true;
    for_each_block(in, [&](const char *data, size_t count) {
        same = count <= content.size() - matched && std::memcmp(data, content.data() + matched, count) == 0;
        matched += count;
        return same;
    });
    return same && !in.bad() && matched == content.size();
}

} // namespace

std::string read_text_file(const std::string &path) {
    return read_bytes(path);
}

std::vector<uint8_t> read_binary_file(const std::string &path) {
    const std::string bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

void replace_file_if_changed(const std::string &path, const std::string &content) {
    std::error_code ignored;
    if (file_holds(path, content)) return;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary);
        }
    }
    std::filesystem::rename(temporary, path);
}

} // namespace psx::translator
