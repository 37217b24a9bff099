// Stand-ins for the shell and the open-file dialog in the window tests: no
// browser, Notepad, Explorer or dialog appears; each call is recorded and the
// dialog gives the answer the test set.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct ShellCall {
    HWND owner;
    std::wstring file;
    std::wstring parameters;
    bool operator==(const ShellCall &) const = default;
};
extern std::vector<ShellCall> g_shellCalls;

struct FileDialogCall {
    HWND owner;
    std::wstring filter;
};
extern std::vector<FileDialogCall> g_fileDialogCalls;
// What the next open-file dialogs answer; none: the player cancels.
extern std::optional<std::wstring> g_fileDialogAnswer;
