// Temporary test folders under Wine.
#include "win32_temp_folder.h"

#include <windows.h>

namespace {

// Gives each test a folder of its own under the temporary path and clears it away afterwards. The
// destructor closes the handles collected by HoldOpen before RemoveTree walks down the folder,
// because a file held open without delete sharing could not be deleted.
void RemoveTree(const std::wstring &folder) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attributes are reset first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &entry));
        // An open search handle can keep the folder itself from being removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace

TempFolder::TempFolder() {
    static unsigned counter = 0;
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // The process id separates parallel test programs, the counter the folders within one.
    path_ = std::wstring(temp, length) + L"Jogos Léo " + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    for (void *file : held_)
        CloseHandle(file);
    RemoveTree(path_);
}

void TempFolder::HoldOpen(const std::wstring &path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) held_.push_back(file);
}
