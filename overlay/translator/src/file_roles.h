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

// Returns, for each output, the file that is replaced: the output itself, or where it is a link the regular
// file at the end of its chain of links (the links stay links). Throws FileError when an output exists and
// is not a regular file, when it is a link that ends at anything else, at nothing or at a file a process
// holds open (/dev/stdout), or when any two of the inputs and outputs are one file: compared by file
// identity where both exist, by their absolute paths with links and dot segments resolved where neither
// does.
std::vector<std::string> check_file_roles(const std::vector<FileRole> &inputs,
                                          const std::vector<FileRole> &outputs);

} // namespace psx::translator
