// Whole-file reads and writes.
#include "file_io.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace oracle {

// Loads a whole file into memory, and writes one by filling a sibling with ".tmp" added to its
// name and renaming that over the target. The text functions go through the byte functions, whose
// binary mode keeps line endings as they are.
std::vector<uint8_t> read_file(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text_file(const std::filesystem::path &path) {
    const std::vector<uint8_t> bytes = read_file(path);
    return {bytes.begin(), bytes.end()};
}

void write_file(const std::filesystem::path &path, std::span<const uint8_t> bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The stream's block has ended, so its buffer is flushed and the file closed before the name
    // changes.
    std::filesystem::rename(temporary, path);
}

void write_text_file(const std::filesystem::path &path, const std::string &text) {
    write_file(path, std::span(reinterpret_cast<const uint8_t *>(text.data()), text.size()));
}

} // namespace oracle
