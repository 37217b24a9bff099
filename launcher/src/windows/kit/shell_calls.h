// The calls that hand the player over to other programs: the shell opening a
// folder, a file in Notepad or a web page, and the open-file dialog. The
// program links their Win32 forms; the window tests link recording stand-ins.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Opens `file` (a program, a folder or an address) through the shell verb
// "open", shown normally, no working folder; the result is not examined.
void OpenWithShell(HWND owner, const std::wstring &file, const std::wstring &parameters = L"");

// The open-file dialog for an existing file on an existing path, with a
// NUL-separated `filter` (first entry selected); the current folder is not
// changed. None when the player cancels.
std::optional<std::wstring> AskForFileToOpen(HWND owner, const std::wstring &filter);
