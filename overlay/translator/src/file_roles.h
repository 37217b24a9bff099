// The files one run of psx-translate reads and writes, checked before anything is written: an output
// never replaces an input or another output, and only a regular file is ever replaced.
#pragma once

#include <string>
#include <vector>

namespace psx::translator {

struct FileRole {
    std::string role; // how the command line names it: "--source", "--image", "the manifest's image"
    std::string path;
};

// Throws FileError when an output exists and is not a regular file, or when any two of the inputs and
// outputs are one file: compared by file identity where both exist, by their absolute paths with links and
// dot segments resolved where neither does.
void check_file_roles(const std::vector<FileRole> &inputs, const std::vector<FileRole> &outputs);

} // namespace psx::translator
