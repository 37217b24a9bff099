// The launcher's entry point: start-up, the main window and the message loop.
// It lies above the main window and the dialogs, and hands the dialogs to the
// main window through the secondary windows' table.
#include <windows.h>

#include <commctrl.h>

#include "system/gdiplus_image_codec.h"
#include "windows/dialogs/launcher_dialogs.h"
#include "windows/kit/window_kit.h"
#include "windows/main/startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    g_hInst = instance;
    // GDI+ stays started until the loop has ended; a failed start is not fatal.
    GdiplusSession gdiplus;
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    LoadAppIcon();
    g_secondaryWindows = kLauncherDialogs;
    if (!RegisterWindowClasses()) return 0;
    HWND window = CreateMainWindow();
    if (!window) return 0;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunMessageLoop();
}
