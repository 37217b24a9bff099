// The in-memory file system as the one the tests run on.
#include "memory_file_systems.h"

#include "doubles/memory_file_system.h"

// Builds the in-memory file system for the tests and puts files into a file system through its
// interface. The maker creates a fresh instance on each call, and its lock and launcher-path
// callbacks share ownership of that instance.
FileSystemMaker MemoryFileSystemMaker() {
    return {"memory", [] {
                auto fs = std::make_shared<MemoryFileSystem>();
                fs->AddFolder(L"C:\\Jogos Léo");
                return FileSystemUnderTest{fs, L"C:\\Jogos Léo",
                                           [fs](const std::wstring &path) { fs->SetReadOnly(path, true); },
                                           [fs](const std::wstring &path) { fs->SetModuleFileName(path); }};
            }};
}

bool PutFile(FileSystem &fs, const std::wstring &path, std::string_view bytes) {
    // The search starts at 3 to skip a drive root such as "C:\", so the first folder made for
    // "C:\a\b.txt" is "C:\a".
    for (size_t cut = path.find_first_of(L"\\/", 3); cut != std::wstring::npos;
         cut = path.find_first_of(L"\\/", cut + 1))
        fs.MakeFolder(path.substr(0, cut));
    return WriteWholeFile(fs, path, bytes) == WriteOutcome::Written;
}

#ifndef _WIN32
std::vector<FileSystemMaker> FileSystemsUnderTest() {
    return {MemoryFileSystemMaker()};
}
#endif
