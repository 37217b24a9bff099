// Whole-file reads and writes for the oracle's build tool and tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace oracle {

// Throws std::runtime_error naming the file.
std::vector<uint8_t> read_file(const std::filesystem::path &path);
std::string read_text_file(const std::filesystem::path &path);

// Writes through a temporary file renamed over the target, so an
// interrupted build leaves no partial output.
void write_file(const std::filesystem::path &path, std::span<const uint8_t> bytes);
void write_text_file(const std::filesystem::path &path, const std::string &text);

} // namespace oracle
