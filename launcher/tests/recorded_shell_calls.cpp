// The recording shell and open-file dialog.
#include "recorded_shell_calls.h"

#include "windows/kit/shell_calls.h"

// Logs shell and file-dialog requests in call order and returns the preset answer. The answer is
// not used up, so repeated dialogs get the same one until a test changes it.
std::vector<ShellCall> g_shellCalls;
std::vector<FileDialogCall> g_fileDialogCalls;
std::optional<std::wstring> g_fileDialogAnswer;

void OpenWithShell(HWND owner, const std::wstring &file, const std::wstring &parameters) {
    g_shellCalls.push_back({owner, file, parameters});
}

std::optional<std::wstring> AskForFileToOpen(HWND owner, const std::wstring &filter) {
    g_fileDialogCalls.push_back({owner, filter});
    return g_fileDialogAnswer;
}
