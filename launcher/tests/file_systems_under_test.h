// The file systems that the core's tests run on: the in-memory one everywhere,
// and under Wine also Win32 with real files in a temporary folder. Each gives
// an empty folder whose path holds blanks and non-ASCII letters.
#pragma once

#include "file_system/file_system.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct FileSystemUnderTest {
    std::shared_ptr<FileSystem> fs;
    std::wstring root;
    // Makes a file readable but not writable, replaceable or deletable.
    std::function<void(const std::wstring &)> lock;
    // Makes ModuleFileName report this path, as if the launcher ran from there.
    std::function<void(const std::wstring &)> placeLauncherAt;
};

struct FileSystemMaker {
    const char *name;
    std::function<FileSystemUnderTest()> make;
};
inline void PrintTo(const FileSystemMaker &maker, std::ostream *out) {
    *out << maker.name;
}

std::vector<FileSystemMaker> FileSystemsUnderTest();

// Test set-up through the interface: a file with its missing folders.
bool PutFile(FileSystem &fs, const std::wstring &path, std::string_view bytes);
