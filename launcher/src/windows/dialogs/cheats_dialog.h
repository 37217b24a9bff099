// The cheats window and its controls: set while it is open.
#pragma once

#include <windows.h>

inline constexpr const wchar_t *kCheatsClassName = L"HM3CheatsWindowClass";

extern HWND g_hWndCheats; // null while closed
extern HWND g_hLblCheatsTitle, g_hLblCheatsSub, g_hGrpCheatsList, g_hChkCheatHealth, g_hChkCheatAmmo,
    g_hChkCheatRibbons, g_hLblCheatsHotkeys, g_hBtnCheatsReset, g_hBtnCheatsSave, g_hBtnCheatsClose;

// Opens the window owned by `owner`, or brings the open one forward.
void ShowCheatsDialog(HWND owner);
LRESULT CALLBACK CheatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The main window's cheats button text, by the cached cheat flags.
void UpdateCheatsButtonText();
