// The build folder that the window tests run in (their own program's folder,
// beside the stand-in runtime), and what the tests need around the windows:
// files in it, the messages pumped, message boxes answered.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "windows/kit/secondary_windows.h"

// The secondary windows the test program hands to its main window at start-up:
// the recording stand-ins in the main window's tests, the dialogs in theirs.
extern const SecondaryWindows kSecondaryWindowsUnderTest;

inline constexpr const wchar_t *kStandInRuntimeName = L"Hollowmoor_3__Kelthorn_Recompiled.exe";
inline constexpr const wchar_t *kLaunchRecordName = L"launch-record.txt";

// The folder the tests run from; the launcher finds it as its build folder.
std::wstring TestBuildFolder();
std::wstring InBuildFolder(const std::wstring &relative);

// Removes everything the tests put into the build folder (the programs stay).
void ClearBuildFolder();
// A file with its missing folders; `size` bytes beginning with `prefix`.
void PutFile(const std::wstring &relative, const std::string &prefix, size_t size = 0);
// A BIOS, a disc image and the extracted executable that the check accepts.
void LayOutInstallation();
bool FileExists(const std::wstring &relative);
std::string ReadBytes(const std::wstring &relative);

// Handles every message waiting for the thread's windows.
void PumpMessages();

// A message box shown while `action` runs, answered with `answer`.
struct AnsweredBox {
    bool shown = false;
    std::wstring title;
    std::wstring text;
    HWND owner = nullptr;
};
AnsweredBox AnswerMessageBox(int answer, const std::function<void()> &action);

// From Start to Stop, every other message box of the thread is answered with
// IDNO (or its only button) instead of waiting for a click that never comes;
// Stop gives those boxes back, so that a test can fail on them.
void StartAnsweringUnexpectedMessageBoxes();
std::vector<AnsweredBox> StopAnsweringUnexpectedMessageBoxes();
