// The entry point of the window tests: they run from a build folder of their
// own, as a player's launcher does. The test program copies itself and the
// stand-in runtime into a fresh folder whose path holds blanks and non-ASCII
// letters, runs the copy there, and hands back its result.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "launcher_folder.h"
#include "system/gdiplus_image_codec.h"
#include "win32_temp_folder.h"
#include "windows/kit/window_kit.h"
#include "windows/main/startup.h"

namespace {

constexpr const wchar_t *kChildMark = L"HM3_WINDOW_TESTS_IN_BUILD_FOLDER";

std::wstring OwnPath() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    return std::wstring(path, length);
}

std::wstring FolderOf(const std::wstring &path) {
    return path.substr(0, path.find_last_of(L"\\/"));
}

// Runs a copy of this program inside `folder` with the same arguments.
int RunInFolder(const std::wstring &folder) {
    const std::wstring self = OwnPath();
    const std::wstring copy = folder + L"\\launcher_window_tests.exe";
    const std::wstring runtime = folder + L"\\" + kStandInRuntimeName;
    if (!CopyFileW(self.c_str(), copy.c_str(), FALSE) ||
        !CopyFileW((FolderOf(self) + L"\\stand-in\\" + kStandInRuntimeName).c_str(), runtime.c_str(),
                   FALSE)) {
        fwprintf(stderr, L"could not lay out the build folder %ls\n", folder.c_str());
        return 1;
    }
    // The same arguments (a test filter, say) after the copy's own path.
    std::wstring commandLine = L"\"" + copy + L"\"";
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; i < count; ++i)
        commandLine += L" \"" + std::wstring(arguments[i]) + L"\"";
    LocalFree(arguments);
    SetEnvironmentVariableW(kChildMark, L"1");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &process))
        return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// What the launcher's start-up does before it creates the main window.
void StartLikeTheLauncher() {
    g_hInst = GetModuleHandleW(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    LoadAppIcon();
    g_secondaryWindows = kSecondaryWindowsUnderTest;
    RegisterWindowClasses();
}

} // namespace

int main(int argc, char **argv) {
    if (GetEnvironmentVariableW(kChildMark, nullptr, 0) == 0) {
        TempFolder folder;
        return RunInFolder(folder.path());
    }
    testing::InitGoogleTest(&argc, argv);
    GdiplusSession gdiplus;
    StartLikeTheLauncher();
    return RUN_ALL_TESTS();
}
