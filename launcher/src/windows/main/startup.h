// The start-up pieces of the launcher that come before its message loop.
#pragma once

#include <windows.h>

// g_hAppIcon from icon resource 1, or the system's application icon.
void LoadAppIcon();
// Registers the classes of the secondary windows in g_secondaryWindows, which
// is filled first, then the main window's (creating g_hBrBg just before it);
// false when the main class cannot be registered.
bool RegisterWindowClasses();
// Creates the main window centred on the primary screen and stores it in
// g_hWndMain; null when it cannot be created.
HWND CreateMainWindow();
// Serves every launcher window until the quit message; returns its code.
int RunMessageLoop();
