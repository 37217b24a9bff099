// The setup wizard's worker thread: one run on the system's file system,
// reported line by line into the wizard's log.
#pragma once

#include <windows.h>

#include <string>

// What Start hands to the worker; the worker owns it once started and frees it.
struct SetupJob {
    std::wstring biosPath;
    std::wstring discPath;
    HWND wizard;
    HWND log;
    HWND startButton;
    HWND closeButton;
};

// Posted by the worker to the wizard when it ends, both parameters 0.
inline constexpr UINT kSetupDoneMessage = WM_USER + 101;

// The run: buttons disabled, the run logged, the message box of a completed
// run, buttons enabled again, the completion message. `parameter` is a
// SetupJob made with new.
DWORD WINAPI SetupWorkerThreadProc(LPVOID parameter);

// Adds `text` and CR LF at the end of the log (not undoable) and scrolls it
// into view; a null log is ignored. Each call completes on the UI thread.
void AppendSetupLog(HWND log, const std::wstring &text);
