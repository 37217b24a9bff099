// The translator's only contact with the file system: whole-file reads, and replacing an output through
// a temporary file only when its content changed (so unchanged outputs rebuild nothing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace psx::translator {

std::string read_text_file(const std::string &path);
std::vector<uint8_t> read_binary_file(const std::string &path);

// Writes path + ".tmp" and renames it over path; leaves path untouched when it already holds content.
void replace_file_if_changed(const std::string &path, const std::string &content);

} // namespace psx::translator
