// Refusing outputs that would destroy an input, another output or something that is not a file.
#include "file_roles.h"

#include "file_io.h"

#include <filesystem>

namespace psx::translator {
namespace {

namespace fs = std::filesystem;

// The error_code overloads keep these checks from throwing: a path that cannot be examined counts
// as absent.
bool same_file(const std::string &a, const std::string &b) {
    std::error_code error;
    const bool a_exists = fs::exists(a, error), b_exists = fs::exists(b, error);
    if (a_exists && b_exists) return fs::equivalent(a, b, error);
    // A path that exists and one that does not cannot name one file.
    if (a_exists || b_exists) return false;
    // Made absolute first, since a relative path with no existing part would stay relative:
    // /w/out/../a.cpp and /w/a.cpp compare equal.
    return fs::weakly_canonical(fs::absolute(a, error), error) ==
           fs::weakly_canonical(fs::absolute(b, error), error);
}

std::string named(const FileRole &file) {
    return file.path + " (" + file.role + ")";
}

[[noreturn]] void refuse(const FileRole &output, const std::string &why) {
    throw FileError("cannot write " + named(output) + ": " + why);
}

// Links are followed as far as the system itself follows them in one name.
constexpr unsigned kLinkLimit = 40;

// A link of the process file system (/proc/self/fd/1, where /dev/stdout leads) names a file that a process
// holds open, not a place in a folder: what it leads to is a file the user redirected to, or no file at all.
bool names_an_open_file(const std::string &link) {
    std::error_code error;
    const std::string folder = fs::canonical(fs::absolute(link, error).parent_path(), error).string();
    return !error && (folder == "/proc" || folder.starts_with("/proc/"));
}

// Where the chain of links ends: nothing yet (a file to make) when the output is no link, else a regular
// file. A status that cannot be read is left to the write, which says why.
void require_regular_or_absent(const FileRole &output, const std::string &end, fs::file_type type,
                               bool linked) {
    if (type == fs::file_type::regular || type == fs::file_type::none ||
        (type == fs::file_type::not_found && !linked))
        return;
    const char *what = type == fs::file_type::directory   ? "is a folder"
                       : type == fs::file_type::not_found ? "does not exist"
                                                          : "is not a regular file";
    refuse(output, (linked ? "it is a link to " + end + ", which " : std::string("it ")) + what);
}

// The file an output finally names, which is replaced while any links to it stay links: the output
// itself, or the end of its chain of links.
std::string replaced_file(const FileRole &output) {
    std::string path = output.path;
    for (unsigned links = 0;; ++links) {
        std::error_code error;
        const fs::file_type type = fs::symlink_status(path, error).type();
        if (type != fs::file_type::symlink) {
            require_regular_or_absent(output, path, type, links > 0);
            return path;
        }
        if (links == kLinkLimit)
            refuse(output, "it leads through more than " + std::to_string(kLinkLimit) +
                               " links: a loop, or a chain longer than the system follows");
        if (names_an_open_file(path))
            refuse(output,
                   "it is a link to " + path +
                       ", a file that a process holds open (such as standard output), not a file in a "
                       "folder: give a file's name");
        const fs::path target = fs::read_symlink(path, error);
        if (error) refuse(output, "its link " + path + " cannot be read: " + error.message());
        path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
    }
}

} // namespace

std::vector<std::string> check_file_roles(const std::vector<FileRole> &inputs,
                                          const std::vector<FileRole> &outputs) {
    std::vector<FileRole> files = inputs;
    std::vector<std::string> replaced;
    for (const FileRole &output : outputs) {
        replaced.push_back(replaced_file(output));
        files.push_back(output);
    }
    for (size_t later = inputs.size(); later < files.size(); ++later)
        for (size_t earlier = 0; earlier < later; ++earlier)
            if (same_file(files[earlier].path, files[later].path))
                throw FileError(named(files[later]) + " and " + named(files[earlier]) +
                                " are the same file: give each output a file of its own");
    return replaced;
}

} // namespace psx::translator
