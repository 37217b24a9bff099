// The translator's only contact with the file system: whole-file reads, and replacing all outputs at once
// through temporary files, each only when its content changed (so unchanged outputs rebuild nothing).
#pragma once

#include <cstddef>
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

// An overlay lies in the console's RAM (2 MiB, mirrored over 8 MiB of addresses, which generated benchmark
// overlays may fill) and a manifest is a few lines: larger inputs, or endless ones such as a device, are
// refused before more than one byte past the limit is read.
inline constexpr size_t kImageLimit = 8u << 20;
inline constexpr size_t kManifestLimit = 1u << 20;

std::string read_manifest_file(const std::string &path);
std::vector<uint8_t> read_image_file(const std::string &path);

struct OutputFile {
    std::string path;
    std::string content;
};

// Writes every output whose content changed to a temporary of this run's own beside it, and moves them
// into place only when all are written; a failed write removes the temporaries and leaves every output as
// it was. No other file is touched, so that runs writing the same outputs at once each publish their own.
// Each output's path is the file check_file_roles (file_roles.h) gave for it, never a link: an existing
// output is only read when it is a regular file.
void replace_files_if_changed(const std::vector<OutputFile> &outputs);

} // namespace psx::translator
