// The launcher's shared window globals, fonts, control tables and the
// opening and closing of its secondary windows.
#include "windows/kit/window_kit.h"

#include "core/layout/window_geometry.h"
#include "windows/kit/control_calls.h"

#include <string_view>

// Builds windows from tables of ControlRow and gives the secondary windows one shared life cycle.
// OpenSecondaryWindow creates a window and disables its owner; SecondaryWindowProc creates the
// controls on WM_CREATE, routes commands, and on WM_DESTROY clears the globals and enables the
// main window. Because a row's global is null while its window is closed, the methods that apply
// texts and settings can run at any time and skip what is not there. Fonts must be created before
// the controls that use them.
HINSTANCE g_hInst = nullptr;
HWND g_hWndMain = nullptr;
HICON g_hAppIcon = nullptr;
HBRUSH g_hBrBg = nullptr;
HFONT g_hFontTitle = nullptr;
HFONT g_hFontBody = nullptr;
HFONT g_hFontBold = nullptr;
HFONT g_hFontSmall = nullptr;

namespace {

// A positive height asks for the height of the character cell, not of the letters alone.
HFONT MakeFont(int height, int weight) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
}

// Clearing the handle makes a second deletion do nothing.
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

// Controls only borrow the fonts sent with WM_SETFONT, so this belongs after the last window using
// them is gone.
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

// For a child window the menu parameter carries the control's id, which WM_COMMAND later reports.
// If creation fails, the row's global becomes null and the font is skipped.
HWND CreateControl(HWND parent, const ControlRow &row, const wchar_t *text) {
    HWND control = CreateWindowExW(row.exStyle, row.className, text, WS_CHILD | WS_VISIBLE | row.style, row.x,
                                   row.y, row.width, row.height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), g_hInst, nullptr);
    if (row.global) *row.global = control;
    if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(LauncherFont(row.font)), TRUE);
    return control;
}

void CreateControls(HWND parent, std::span<const ControlRow> rows, InitialTexts texts) {
    for (const ControlRow &row : rows)
        CreateControl(parent, row,
                      texts == InitialTexts::FromTable && row.text ? L3(*row.text).c_str() : L"");
}

namespace {

// A row with a global is looked up only there, so a closed window gives null. Rows without one are
// found by id under the parent.
HWND ControlOf(HWND parent, const ControlRow &row) {
    if (row.global) return *row.global;
    return parent ? GetDlgItem(parent, row.id) : nullptr;
}

// Compares the characters, not the pointers, and is case-sensitive: a table must spell the class
// COMBOBOX for its row to be handled as a list.
bool IsList(const ControlRow &row) {
    return std::wstring_view(row.className) == L"COMBOBOX";
}

} // namespace

void ApplyControlTexts(HWND parent, std::span<const ControlRow> rows) {
    for (const ControlRow &row : rows) {
        HWND control = ControlOf(parent, row);
        if (row.text) SetText(control, *row.text);
        if (!row.items.empty()) FillCombo(control, InCurrentLanguage(row.items));
    }
}

void ShowSettings(std::span<const ControlRow> rows, const GameConfig &config) {
    for (const ControlRow &row : rows) {
        // A row with a setting must also have a global, because it is dereferenced here and in
        // ReadSettings without a check.
        if (!row.setting || !*row.global) continue;
        // For a list the state is the item's index; for a box 1 means checked and any other value
        // unchecked.
        const int state = row.setting->shown(config);
        if (IsList(row))
            Select(*row.global, state);
        else
            Check(*row.global, state == 1);
    }
}

void ReadSettings(std::span<const ControlRow> rows, GameConfig &config) {
    for (const ControlRow &row : rows) {
        if (!row.setting || !*row.global) continue;
        // A list with no selection passes -1 to the setting, and a box passes 1 or 0.
        row.setting->read(config, IsList(row) ? Selection(*row.global) : Checked(*row.global) ? 1 : 0);
    }
}

void FillCombo(HWND combo, const std::vector<std::wstring> &items) {
    if (!combo) return;
    // The selection is read before the reset, which would lose it. Item 2 is selected again after
    // a refill in another language; a list that had no selection gets item 0.
    const int selection = Selection(combo);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring &item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    Select(combo, selection == CB_ERR ? 0 : selection);
}

void OpenSecondaryWindow(HWND &global, const SecondaryWindowLayout &row, const std::wstring &title,
                         HWND owner) {
    if (global) {
        BringWindowToTop(global);
        SetForegroundWindow(global);
        return;
    }
    // The layout gives the client size, so the frame and caption are added here. The adjusted
    // rectangle starts at negative coordinates, hence the differences: edges of -3 and 567 would
    // make a width of 570.
    RECT outer = {0, 0, row.clientWidth, row.clientHeight};
    AdjustWindowRectEx(&outer, row.style, FALSE, WS_EX_DLGMODALFRAME);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    const int left = CentredStart(ownerRect.left, ownerRect.right - ownerRect.left, width);
    const int top = CentredStart(ownerRect.top, ownerRect.bottom - ownerRect.top, height);
    // WM_CREATE is handled inside this call, so `global` is still null while the window's create
    // handler runs.
    global = CreateWindowExW(WS_EX_DLGMODALFRAME, row.className, title.c_str(), row.style, left, top, width,
                             height, owner, nullptr, g_hInst, nullptr);
    if (!global) return;
    // The owner is disabled only once the window exists; otherwise a failed creation would leave
    // it locked. WM_DESTROY enables g_hWndMain, so the owner has to be the main window.
    EnableWindow(owner, FALSE);
    ShowWindow(global, SW_SHOWNORMAL);
    UpdateWindow(global);
}

LRESULT SecondaryStaticColour(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // A system colour brush belongs to Windows and must not be deleted by the caller.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT SecondaryWindowProc(const SecondaryWindowHandlers &handlers, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    LRESULT result = 0;
    // The window's own handler comes first and can replace any case below; returning true ends the
    // message with its result.
    if (handlers.own && handlers.own(window, message, wParam, lParam, result)) return result;
    switch (message) {
    case WM_CREATE:
        handlers.create(window);
        return 0;
    case WM_COMMAND:
        // Close is sent as WM_CLOSE rather than destroying directly, so the own handler can refuse
        // it just as it can for the caption's close button.
        if (LOWORD(wParam) == handlers.closeId)
            SendMessageW(window, WM_CLOSE, 0, 0);
        else
            handlers.command(window, LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // Nulling the globals marks the window as closed, so the next OpenSecondaryWindow creates
        // a new one instead of raising a dead handle.
        for (const ControlRow &row : handlers.controls)
            if (row.global) *row.global = nullptr;
        *handlers.global = nullptr;
        if (g_hWndMain) {
            // The main window is enabled while this one still exists, so that it can take the
            // activation instead of another program's window.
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
