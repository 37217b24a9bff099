// Whole-file reads and atomic replacement of outputs.
#include "file_io.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace psx::translator {
namespace {

std::string read_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    if (std::filesystem::exists(path, ignored) && read_bytes(path) == content) return;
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
