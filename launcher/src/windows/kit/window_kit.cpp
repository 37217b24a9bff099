// The launcher's shared window globals, fonts, control tables and the
// opening and closing of its secondary windows.
#include "window_kit.h"

#include "window_geometry.h"

HINSTANCE g_hInst = nullptr;
HWND g_hWndMain = nullptr;
HICON g_hAppIcon = nullptr;
HBRUSH g_hBrBg = nullptr;
HFONT g_hFontTitle = nullptr;
HFONT g_hFontBody = nullptr;
HFONT g_hFontBold = nullptr;
HFONT g_hFontSmall = nullptr;

namespace {

HFONT MakeFont(int height, int weight) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

void DeleteFont(HFONT &font) {
    if (font) DeleteObject(font);
    font = nullptr;
}

} // namespace

void CreateLauncherFonts() {
    g_hFontTitle = MakeFont(22, FW_BOLD);
    g_hFontBody = MakeFont(14, FW_NORMAL);
    g_hFontBold = MakeFont(14, FW_BOLD);
    g_hFontSmall = MakeFont(12, FW_NORMAL);
}

void DeleteLauncherFonts() {
    DeleteFont(g_hFontTitle);
    DeleteFont(g_hFontBody);
    DeleteFont(g_hFontBold);
    DeleteFont(g_hFontSmall);
}

HFONT LauncherFont(FontRole role) {
    switch (role) {
    case FontRole::Title:
        return g_hFontTitle;
    case FontRole::Bold:
        return g_hFontBold;
    case FontRole::Small:
        return g_hFontSmall;
    case FontRole::Body:
        break;
    }
    return g_hFontBody;
}

HWND CreateControl(HWND parent, const ControlSpec &spec, const wchar_t *text) {
    HWND control = CreateWindowExW(spec.exStyle, spec.className, text, WS_CHILD | WS_VISIBLE | spec.style,
                                   spec.x, spec.y, spec.width, spec.height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), g_hInst, nullptr);
    if (spec.global) *spec.global = control;
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(LauncherFont(spec.font)), TRUE);
    return control;
}

void CreateControls(HWND parent, std::span<const ControlSpec> specs, std::span<const std::wstring> texts) {
    for (size_t i = 0; i < specs.size(); ++i)
        CreateControl(parent, specs[i], i < texts.size() ? texts[i].c_str() : L"");
}

void OpenSecondaryWindow(HWND &global, const SecondaryWindowSpec &spec, const std::wstring &title,
                         HWND owner) {
    if (global) {
        BringWindowToTop(global);
        SetForegroundWindow(global);
        return;
    }
    RECT outer = {0, 0, spec.clientWidth, spec.clientHeight};
    AdjustWindowRectEx(&outer, spec.style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    const int left = CentredStart(ownerRect.left, ownerRect.right - ownerRect.left, width);
    const int top = CentredStart(ownerRect.top, ownerRect.bottom - ownerRect.top, height);
    global = CreateWindowExW(WS_EX_DLGMODALFRAME, spec.className, title.c_str(), spec.style, left, top, width,
                             height, owner, nullptr, g_hInst, nullptr);
    if (!global) return;
    EnableWindow(owner, FALSE);
    ShowWindow(global, SW_SHOWNORMAL);
    UpdateWindow(global);
}

void SecondaryWindowDestroyed(HWND &global) {
    global = nullptr;
    if (!g_hWndMain) return;
    EnableWindow(g_hWndMain, TRUE);
    SetForegroundWindow(g_hWndMain);
}

LRESULT SecondaryStaticColour(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
