// The setup wizard's window and its controls: set while it is open.
#pragma once

#include <windows.h>

inline constexpr const wchar_t *kSetupClassName = L"HM3SetupWindowClass";

extern HWND g_hWndSetup; // null while no wizard is open
extern HWND g_hLblSetupTitle, g_hLblSetupSub, g_hGrpSetupBios, g_hLblSetupBiosStatus, g_hEditSetupBiosPath,
    g_hBtnSetupBrowseBios, g_hGrpSetupDisc, g_hLblSetupDiscStatus, g_hEditSetupDiscPath,
    g_hBtnSetupBrowseDisc, g_hGrpSetupLog, g_hEditSetupLog, g_hBtnSetupStart, g_hBtnSetupClose;

// Opens the wizard owned by `owner`, or brings the open one forward.
void ShowSetupDialog(HWND owner);
LRESULT CALLBACK SetupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
