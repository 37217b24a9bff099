// The translator's only contact with the file system: whole-file reads, and replacing all outputs at once
// through temporary files, each only when its content changed (so unchanged outputs rebuild nothing).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace psx::translator {

// A file the translator could not read or write; the message names the file and the reason.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string read_text_file(const std::string &path);
std::vector<uint8_t> read_binary_file(const std::string &path);

struct OutputFile {
    std::string path;
    std::string content;
};

// Where an output is written before it is moved into place.
std::string temporary_of(const std::string &path);

// Writes every output whose content changed to its temporary, and moves them into place only when all are
// written; a failed write removes the temporaries and leaves every output as it was. Outputs must have
// passed check_file_roles (file_roles.h): an existing output is only read when it is a regular file.
void replace_files_if_changed(const std::vector<OutputFile> &outputs);

} // namespace psx::translator
