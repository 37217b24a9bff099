// The cheats window and its controls: set while it is open.
#pragma once

#include <windows.h>

extern HWND g_hWndCheats; // null while closed
extern HWND g_hLblCheatsTitle, g_hLblCheatsSub, g_hGrpCheatsList, g_hChkCheatHealth, g_hChkCheatAmmo,
    g_hChkCheatRibbons, g_hLblCheatsHotkeys, g_hBtnCheatsReset, g_hBtnCheatsSave, g_hBtnCheatsClose;
