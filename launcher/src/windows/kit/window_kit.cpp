// The launcher's shared window globals, fonts, control tables and the
// opening and closing of its secondary windows.
#include "window_kit.h"

#include "control_calls.h"
#include "window_geometry.h"

#include <string_view>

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

void CreateControls(HWND parent, std::span<const ControlSpec> specs, InitialTexts texts) {
    for (const ControlSpec &spec : specs)
        CreateControl(parent, spec,
                      texts == InitialTexts::FromTable && spec.text ? L3(*spec.text).c_str() : L"");
}

namespace {

HWND ControlOf(HWND parent, const ControlSpec &spec) {
    if (spec.global) return *spec.global;
    return parent ? GetDlgItem(parent, spec.id) : nullptr;
}

bool IsList(const ControlSpec &spec) {
    return std::wstring_view(spec.className) == L"COMBOBOX";
}

} // namespace

void ApplyControlTexts(HWND parent, std::span<const ControlSpec> specs) {
    for (const ControlSpec &spec : specs) {
        HWND control = ControlOf(parent, spec);
        if (spec.text) SetText(control, *spec.text);
        if (!spec.items.empty()) FillCombo(control, InCurrentLanguage(spec.items));
    }
}

void ShowSettings(std::span<const ControlSpec> specs, const GameConfig &config) {
    for (const ControlSpec &spec : specs) {
        if (!spec.setting || !*spec.global) continue;
        const int state = spec.setting->shown(config);
        if (IsList(spec))
            Select(*spec.global, state);
        else
            Check(*spec.global, state == 1);
    }
}

void ReadSettings(std::span<const ControlSpec> specs, GameConfig &config) {
    for (const ControlSpec &spec : specs) {
        if (!spec.setting || !*spec.global) continue;
        spec.setting->read(config, IsList(spec) ? Selection(*spec.global) : Checked(*spec.global) ? 1 : 0);
    }
}

void FillCombo(HWND combo, const std::vector<std::wstring> &items) {
    if (!combo) return;
    const int selection = Selection(combo);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring &item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    Select(combo, selection == CB_ERR ? 0 : selection);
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

LRESULT SecondaryStaticColour(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT SecondaryWindowProc(const SecondaryWindowHandlers &handlers, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    LRESULT result = 0;
    if (handlers.own && handlers.own(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CREATE:
        handlers.create(window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == handlers.closeId)
            SendMessageW(window, WM_CLOSE, 0, 0);
        else
            handlers.command(window, LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        for (const ControlSpec &spec : handlers.controls)
            if (spec.global) *spec.global = nullptr;
        *handlers.global = nullptr;
        if (g_hWndMain) {
            EnableWindow(g_hWndMain, TRUE);
            SetForegroundWindow(g_hWndMain);
        }
        if (handlers.destroyed) handlers.destroyed();
        return 0;
    case WM_CTLCOLORSTATIC:
        return SecondaryStaticColour(reinterpret_cast<HDC>(wParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
