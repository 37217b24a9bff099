// A stand-in for the game runtime in the launcher's tests: it records how it
// was started (command line, working folder, bonus-mode variable) in
// launch-record.txt of its working folder, as UTF-16 lines, and ends.
#include <windows.h>

#include <iterator>
#include <string>

namespace {

std::wstring WorkingFolder() {
    wchar_t folder[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(std::size(folder)), folder);
    return std::wstring(folder, length);
}

std::wstring BonusVariable() {
    wchar_t value[64];
    SetLastError(ERROR_SUCCESS);
    const DWORD length =
        GetEnvironmentVariableW(L"HM3_START_VANTEROS", value, static_cast<DWORD>(std::size(value)));
    if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return L"(unset)";
    return std::wstring(value, length);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring record =
        std::wstring(GetCommandLineW()) + L"\n" + WorkingFolder() + L"\n" + BonusVariable() + L"\n";
    // Written beside and then moved, so that a test never reads half a record.
    HANDLE file = CreateFileW(L"launch-record.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, record.data(), static_cast<DWORD>(record.size() * sizeof(wchar_t)),
                              &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(L"launch-record.tmp", L"launch-record.txt", MOVEFILE_REPLACE_EXISTING)) return 1;
    return 0;
}
