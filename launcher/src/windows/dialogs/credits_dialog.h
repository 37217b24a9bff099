// The credits window and its controls: set while it is open.
#pragma once

#include <windows.h>

inline constexpr const wchar_t *kCreditsClassName = L"HM3CreditsWindowClass";

extern HWND g_hWndCredits; // null while closed
extern HWND g_hLblCreditsTitle, g_hLblCreditsSub, g_hEditCredits, g_hBtnCreditsCopy, g_hBtnCreditsCorvane,
    g_hBtnCreditsClose;

// Opens the window owned by `owner`, or brings the open one forward.
void ShowCreditsDialog(HWND owner);
LRESULT CALLBACK CreditsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
