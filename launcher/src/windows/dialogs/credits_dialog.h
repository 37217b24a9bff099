// The credits window and its controls: set while it is open.
#pragma once

#include <windows.h>

extern HWND g_hWndCredits; // null while closed
extern HWND g_hLblCreditsTitle, g_hLblCreditsSub, g_hEditCredits, g_hBtnCreditsCopy, g_hBtnCreditsCorvane,
    g_hBtnCreditsClose;
