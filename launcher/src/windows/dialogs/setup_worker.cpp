// The worker thread of a setup run. It touches the wizard only through
// synchronous messages to its controls, its message box and the one posted
// completion message, so the UI thread never waits for it.
#include "windows/dialogs/setup_worker.h"

#include "core/installation/setup_run.h"
#include "core/texts/language.h"
#include "core/texts/setup_texts.h"
#include "file_system/win32_file_system.h"

#include <memory>

void AppendSetupLog(HWND log, const std::wstring &text) {
    if (!log) return;
    const std::wstring line = text + L"\r\n";
    const int end = GetWindowTextLengthW(log);
    SendMessageW(log, EM_SETSEL, end, end);
    SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(log, EM_SCROLLCARET, 0, 0);
}

DWORD WINAPI SetupWorkerThreadProc(LPVOID parameter) {
    const std::unique_ptr<SetupJob> job(static_cast<SetupJob *>(parameter));
    EnableWindow(job->startButton, FALSE);
    EnableWindow(job->closeButton, FALSE);
    const SetupOutcome outcome = RunSetup(SystemFileSystem(), {job->biosPath, job->discPath},
                                          [&](const std::wstring &line) { AppendSetupLog(job->log, line); });
    if (outcome.Complete())
        MessageBoxW(job->wizard, L3(kSetupCompleteText).c_str(), L3(kSetupCompleteCaption).c_str(),
                    MB_OK | MB_ICONINFORMATION);
    EnableWindow(job->startButton, TRUE);
    EnableWindow(job->closeButton, TRUE);
    PostMessageW(job->wizard, kSetupDoneMessage, 0, 0);
    return 0;
}
