// Window classes, the main window's placement and the one message loop.
#include "windows/main/startup.h"

#include "core/layout/window_geometry.h"
#include "core/texts/main_window_texts.h"
#include "windows/kit/secondary_windows.h"
#include "windows/kit/window_kit.h"
#include "windows/main/main_window.h"
#include "windows/main/main_window_controls.h"

namespace {

// Prepares the icon, the window classes and the main window, then dispatches messages until the
// program quits. The order matters: the classes copy g_hInst and g_hAppIcon as they are
// registered, and the main window needs its class.
constexpr int kIconResource = 1;

ATOM RegisterClassOf(const wchar_t *name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = g_hInst;
    windowClass.hIcon = g_hAppIcon;
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(g_hInst, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass);
}

HBRUSH ButtonFace() {
    // A class background may be a system colour number plus one instead of a real brush; the
    // offset keeps colour 0 distinct from null.
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
}

} // namespace

void LoadAppIcon() {
    g_hAppIcon = LoadIconW(g_hInst, MAKEINTRESOURCEW(kIconResource));
    if (!g_hAppIcon) g_hAppIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
}

bool RegisterWindowClasses() {
    const SecondaryWindows &windows = g_secondaryWindows;
    for (const SecondaryWindowEntry &entry :
         {windows.credits, windows.setup, windows.cheats, windows.advanced})
        RegisterClassOf(entry.className, entry.procedure, ButtonFace());
    g_hBrBg = CreateSolidBrush(kColourBackground);
    return RegisterClassOf(kMainClassName, WndProc, g_hBrBg) != 0;
}

HWND CreateMainWindow() {
    RECT outer = {0, 0, kMainClientWidth, kMainClientHeight};
    // Grows the client area to the outer size. Left and top turn negative, so sizes are
    // differences: with 3-pixel borders, 547 - (-3) = 550.
    AdjustWindowRectEx(&outer, kMainWindowStyle, FALSE, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int x = CentredStart(0, GetSystemMetrics(SM_CXSCREEN), width);
    const int y = CentredStart(0, GetSystemMetrics(SM_CYSCREEN), height);
    // WM_CREATE runs inside this call, while g_hWndMain is still null. Applying the texts there
    // works because every row of the main table has a global handle.
    g_hWndMain = CreateWindowExW(0, kMainClassName, kMainWindowTitle, kMainWindowStyle, x, y, width, height,
                                 nullptr, nullptr, g_hInst, nullptr);
    return g_hWndMain;
}

int RunMessageLoop() {
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 on an error; comparing with > 0 ends the
    // loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
