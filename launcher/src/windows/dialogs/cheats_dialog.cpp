// The cheats window: the three cheat flags, saved with every other setting on
// Save only; the main window's cheats button follows the saved flags.
#include "cheats_dialog.h"
#include "cheats.h"
#include "cheats_texts.h"
#include "dialog_colours.h"
#include "main_window.h"
#include "secondary_windows.h"
#include "settings.h"
#include "window_kit.h"

#include <iterator>

HWND g_hWndCheats = nullptr;
HWND g_hLblCheatsTitle, g_hLblCheatsSub, g_hGrpCheatsList, g_hChkCheatHealth, g_hChkCheatAmmo,
    g_hChkCheatRibbons, g_hLblCheatsHotkeys, g_hBtnCheatsReset, g_hBtnCheatsSave, g_hBtnCheatsClose;

namespace {

enum CheatsCommand : int { kIdSave = 1027, kIdReset = 1028, kIdClose = 1029 };

constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP;

const ControlSpec kCheatsControls[] = {
    {L"STATIC", SS_LEFT, 20, 14, 520, 24, 0, FontRole::Bold, &g_hLblCheatsTitle},
    {L"STATIC", SS_LEFT, 20, 36, 526, 34, 0, FontRole::Small, &g_hLblCheatsSub},
    {L"BUTTON", BS_GROUPBOX, 18, 76, 528, 140, 0, FontRole::Bold, &g_hGrpCheatsList},
    {L"BUTTON", kBox, 32, 102, 500, 24, 1030, FontRole::Body, &g_hChkCheatHealth},
    {L"BUTTON", kBox, 32, 136, 500, 24, 1031, FontRole::Body, &g_hChkCheatAmmo},
    {L"BUTTON", kBox, 32, 170, 500, 24, 1032, FontRole::Body, &g_hChkCheatRibbons},
    {L"STATIC", SS_CENTER, 18, 224, 528, 20, 0, FontRole::Small, &g_hLblCheatsHotkeys},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 18, 256, 160, 36, kIdReset, FontRole::Body, &g_hBtnCheatsReset},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 256, 184, 36, kIdSave, FontRole::Bold, &g_hBtnCheatsSave},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 386, 256, 160, 36, kIdClose, FontRole::Body, &g_hBtnCheatsClose},
};
const LocalisedText *const kCheatsControlTexts[] = {
    &kCheatsTitle,   &kCheatsSubtitle,  &kCheatsGroup, &kCheatsHealth, &kCheatsAmmo,
    &kCheatsRibbons, &kCheatsShortcuts, &kCheatsReset, &kCheatsSave,   &kCheatsClose,
};
static_assert(std::size(kCheatsControls) == std::size(kCheatsControlTexts));

constexpr SecondaryWindowSpec kCheatsWindow = {kCheatsClassName,
                                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 564, 310};

bool Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Check(HWND box, bool checked) {
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

LRESULT MsgCreate(HWND window) {
    std::wstring texts[std::size(kCheatsControlTexts)];
    for (size_t i = 0; i < std::size(texts); ++i)
        texts[i] = L3(*kCheatsControlTexts[i]);
    CreateControls(window, kCheatsControls, texts);
    Check(g_hChkCheatHealth, g_cachedConfig.infinite_health);
    Check(g_hChkCheatAmmo, g_cachedConfig.infinite_ammo);
    Check(g_hChkCheatRibbons, g_cachedConfig.infinite_ink_ribbons);
    return 0;
}

// The flags go into the cached settings; everything else is saved as the
// main window shows it.
void Save(HWND window) {
    g_cachedConfig.infinite_health = Checked(g_hChkCheatHealth);
    g_cachedConfig.infinite_ammo = Checked(g_hChkCheatAmmo);
    g_cachedConfig.infinite_ink_ribbons = Checked(g_hChkCheatRibbons);
    SaveConfig(GetGuiConfig());
    UpdateCheatsButtonText();
    DestroyWindow(window);
}

LRESULT MsgCommand(HWND window, int id) {
    switch (id) {
    case kIdSave:
        Save(window);
        break;
    case kIdReset:
        for (HWND box : {g_hChkCheatHealth, g_hChkCheatAmmo, g_hChkCheatRibbons})
            Check(box, false);
        break;
    case kIdClose:
        DestroyWindow(window);
        break;
    }
    return 0;
}

} // namespace

void UpdateCheatsButtonText() {
    if (g_hBtnOpenCheats) SetWindowTextW(g_hBtnOpenCheats, CheatsButtonText(g_cachedConfig).c_str());
}

void ShowCheatsDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndCheats, kCheatsWindow, L3(kCheatsWindowTitle), owner);
}

LRESULT CALLBACK CheatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return MsgCreate(window);
    case WM_COMMAND:
        return MsgCommand(window, LOWORD(wParam));
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        SecondaryWindowDestroyed(g_hWndCheats);
        return 0;
    case WM_CTLCOLORSTATIC:
        return ButtonFaceStaticColour(reinterpret_cast<HDC>(wParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
