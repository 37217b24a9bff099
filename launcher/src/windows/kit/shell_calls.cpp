// The shell and the open-file dialog, as the launcher's windows call them.
#include "windows/kit/shell_calls.h"

#include <commdlg.h>
#include <shellapi.h>

// Hands files to the shell and asks the player for one, keeping the Win32 structures out of the
// windows' code.
void OpenWithShell(HWND owner, const std::wstring &file, const std::wstring &parameters) {
    ShellExecuteW(owner, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
}

std::optional<std::wstring> AskForFileToOpen(HWND owner, const std::wstring &filter) {
    // The empty first character means the dialog starts with no file name filled in.
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    // Without OFN_NOCHANGEDIR, browsing could change the process's current folder and with it the
    // meaning of relative paths.
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return std::wstring(path);
}
