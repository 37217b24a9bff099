// The launcher program itself, started as a player starts it in a build
// folder with the stand-in runtime: its window appears, PLAY starts the
// runtime and the launcher ends; the close box ends it too.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "launcher_folder.h"

namespace {

struct Found {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM lParam) {
    auto *found = reinterpret_cast<Found *>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (process != found->process || wcscmp(name, L"EmberlaneLauncherClass") != 0) return TRUE;
    found->window = window;
    return FALSE;
}

class LauncherProgram : public testing::Test {
  protected:
    void SetUp() override {
        ClearBuildFolder();
        ASSERT_TRUE(CopyFileW(LAUNCHER_PROGRAM, InBuildFolder(L"HM3Launcher.exe").c_str(), FALSE));
    }
    void TearDown() override {
        if (process_.hProcess) {
            // Only when a check failed with the launcher still running.
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
        ClearBuildFolder();
    }

    // Starts the launcher and finds its main window once it waits for input.
    HWND Start() {
        const std::wstring program = InBuildFolder(L"HM3Launcher.exe");
        std::wstring commandLine = L"\"" + program + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            TestBuildFolder().c_str(), &startup, &process_))
            return nullptr;
        if (WaitForInputIdle(process_.hProcess, 60'000) != 0) return nullptr;
        Found found = {process_.dwProcessId, nullptr};
        EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
        return found.window;
    }
    // The launcher's exit code once it has ended; the bound only keeps a hang from stalling the tests.
    DWORD AwaitExit() {
        if (WaitForSingleObject(process_.hProcess, 60'000) != WAIT_OBJECT_0) return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }
    static std::wstring Text(HWND window) {
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        return text;
    }

    PROCESS_INFORMATION process_ = {};
};

TEST_F(LauncherProgram, PlayStartsTheRuntimeAndEndsTheLauncher) {
    LayOutInstallation();
    HWND window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window), L"Driftmark - Hollowmoor 3 (v2.3.1)");
    HWND play = GetDlgItem(window, 1001);
    EXPECT_EQ(Text(play), L"PLAY");
    EXPECT_EQ(Text(GetDlgItem(window, 1021)), L"Change disc...");
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(play));
    EXPECT_EQ(AwaitExit(), 0u);
    // The runtime was started before the launcher ended; its record follows.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!FileExists(kLaunchRecordName) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string record = ReadBytes(kLaunchRecordName);
    const std::wstring expected = L"\"" + InBuildFolder(kStandInRuntimeName) +
                                  L"\" --bios \"bios\\SCPH1001.BIN\"\n" + TestBuildFolder() + L"\n(unset)\n";
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(record.data()), record.size() / sizeof(wchar_t)),
              expected);
    EXPECT_TRUE(FileExists(L"settings.toml"));
}

TEST_F(LauncherProgram, TheCloseBoxEndsItWithCodeZero) {
    HWND window = Start();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(GetDlgItem(window, 1021)), L"Install Game...");
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(AwaitExit(), 0u);
    EXPECT_FALSE(FileExists(kLaunchRecordName));
}

} // namespace
