// The main window's procedure: each message it handles goes to its handler.
#include "windows/main/main_window.h"

#include <uxtheme.h>

#include "core/settings/gui_config.h"
#include "core/texts/main_window_texts.h"
#include "system/win32_settings.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/secondary_windows.h"
#include "windows/kit/window_kit.h"
#include "windows/main/banner.h"
#include "windows/main/game_start_win32.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/language_switch.h"
#include "windows/main/main_window_controls.h"
#include "windows/main/status_display.h"

namespace {

Gdiplus::Bitmap *g_pBannerBmp = nullptr;

// Check boxes and group boxes draw in the classic look, so that they take the
// window's colours. Wine takes the empty id list as no choice and keeps the
// theme, whose group box draws its caption in the theme's own colour; there a
// list that names no theme class gives the group box the classic look. (Wine's
// themed check boxes take the window's colours, its classic ones redraw their
// text over itself: they stay as they are.)
BOOL CALLBACK SwitchOffVisualStyle(HWND child, LPARAM) {
    const bool groupBox = IsButtonOfType(child, BS_GROUPBOX);
    if (!groupBox && !IsButtonOfType(child, BS_CHECKBOX) && !IsButtonOfType(child, BS_AUTOCHECKBOX))
        return TRUE;
    SetWindowTheme(child, L"", L"");
    if (groupBox && GetWindowTheme(child)) SetWindowTheme(child, L" ", L" ");
    return TRUE;
}

void CreateControlsOf(HWND window) {
    for (const ControlRow &row : MainWindowControls()) {
        CreateControl(window, row);
        if (row.global == &g_hComboLanguage)
            for (const std::wstring &name : LanguageListItems())
                SendMessageW(g_hComboLanguage, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

void ShowLoadedSettings(const GameConfig &loaded) {
    ShowSettings(MainWindowControls(), loaded);
    // The game wrote its texture dumps the last time it ran: rebuild from them.
    if (loaded.sharp_font && HdPackageInstalled()) SaveSharpFont(true);
    UpdateSharpFontText();
}

LRESULT MsgCreate(HWND window) {
    g_pBannerBmp = LoadBannerBitmap(g_hInst);
    CreateLauncherFonts();
    CreateControlsOf(window);
    g_cachedConfig = LoadConfig();
    SetStartupLanguage(g_cachedConfig.language);
    ApplyLanguage(g_currentLang);
    ShowLoadedSettings(g_cachedConfig);
    EnumChildWindows(window, SwitchOffVisualStyle, 0);
    return 0;
}

LRESULT MsgDestroy() {
    delete g_pBannerBmp;
    g_pBannerBmp = nullptr;
    DeleteLauncherFonts();
    PostQuitMessage(0);
    return 0;
}

LRESULT MsgPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintBanner(dc, g_pBannerBmp);
    EndPaint(window, &paint);
    return 0;
}

LRESULT MsgKeyDown(HWND window, WPARAM key) {
    if (key == VK_F1) g_secondaryWindows.credits.show(window);
    return 0;
}

void SelectionChanged(int id) {
    if (id == kIdLanguage)
        SwitchLanguage();
    else
        CommitConfig();
}

void BoxClicked() {
    CommitConfig();
    UpdateSharpFontText();
}

void ButtonClicked(HWND window, int id) {
    switch (id) {
    case kIdLaunch:
        LaunchGame(false);
        break;
    case kIdVanteros:
        LaunchGame(true);
        break;
    case kIdCredits:
        g_secondaryWindows.credits.show(window);
        break;
    case kIdOpenSetup:
        g_secondaryWindows.setup.show(window);
        break;
    case kIdOpenCheats:
        g_secondaryWindows.cheats.show(window);
        break;
    case kIdAdvanced:
        g_secondaryWindows.advanced.show(window);
        break;
    default:
        break;
    }
}

LRESULT MsgCommand(HWND window, int id, int notification) {
    switch (id) {
    case kIdLanguage:
    case kIdAspect:
    case kIdDisplay:
    case kIdQuality:
    case kIdControls:
        if (notification == CBN_SELCHANGE) SelectionChanged(id);
        break;
    case kIdFastDoors:
    case kIdSharpFont:
        if (notification == BN_CLICKED) BoxClicked();
        break;
    default:
        if (notification == BN_CLICKED) ButtonClicked(window, id);
        break;
    }
    return 0;
}

COLORREF StaticTextColour(HWND control) {
    if (control == g_hLblInstallStatus) return g_installedCached ? kColourReady : kColourNotReady;
    if (IsButtonOfType(control, BS_GROUPBOX)) return kColourGroupCaption;
    if (control == g_hLblLegalNote) return kColourLegalNote;
    return kColourText;
}

LRESULT ControlColour(HDC dc, COLORREF text) {
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, kColourBackground);
    SetTextColor(dc, text);
    return reinterpret_cast<LRESULT>(g_hBrBg);
}

} // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return MsgCreate(window);
    case WM_DESTROY:
        return MsgDestroy();
    case WM_PAINT:
        return MsgPaint(window);
    case WM_KEYDOWN:
        return MsgKeyDown(window, wParam);
    case WM_COMMAND:
        return MsgCommand(window, LOWORD(wParam), HIWORD(wParam));
    case WM_CTLCOLORSTATIC:
        return ControlColour(reinterpret_cast<HDC>(wParam), StaticTextColour(reinterpret_cast<HWND>(lParam)));
    case WM_CTLCOLORBTN:
        return ControlColour(reinterpret_cast<HDC>(wParam), kColourText);
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
