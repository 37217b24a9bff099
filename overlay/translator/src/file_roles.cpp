// Refusing outputs that would destroy an input, another output or something that is not a file.
#include "file_roles.h"

#include "file_io.h"

#include <filesystem>

namespace psx::translator {
namespace {

namespace fs = std::filesystem;

bool same_file(const std::string &a, const std::string &b) {
    std::error_code error;
    const bool a_exists = fs::exists(a, error), b_exists = fs::exists(b, error);
    if (a_exists && b_exists) return fs::equivalent(a, b, error);
    if (a_exists || b_exists) return false;
    return fs::weakly_canonical(fs::absolute(a, error), error) ==
           fs::weakly_canonical(fs::absolute(b, error), error);
}

std::string named(const FileRole &file) {
    return file.path + " (" + file.role + ")";
}

void require_regular_or_absent(const FileRole &file) {
    std::error_code error;
    const fs::file_status status = fs::status(file.path, error);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return;
    throw FileError("cannot write " + named(file) + ": " +
                    (fs::is_directory(status) ? "it is a folder" : "it is not a regular file"));
}

} // namespace

void check_file_roles(const std::vector<FileRole> &inputs, const std::vector<FileRole> &outputs) {
    std::vector<FileRole> files = inputs;
    for (const FileRole &output : outputs) {
        require_regular_or_absent(output);
        files.push_back(output);
    }
    for (size_t later = inputs.size(); later < files.size(); ++later)
        for (size_t earlier = 0; earlier < later; ++earlier)
            if (same_file(files[earlier].path, files[later].path))
                throw FileError(named(files[later]) + " and " + named(files[earlier]) +
                                " are the same file: give each output a file of its own");
}

} // namespace psx::translator
