// The cheats window: the three cheat flags, saved with every other setting on
// Save only; the main window's cheats button follows the saved flags.
#include "windows/dialogs/cheats_dialog.h"
#include "core/settings/cheats.h"
#include "core/texts/cheats_texts.h"
#include "system/win32_settings.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/window_kit.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/main_window_controls.h"

// Opening copies the cached cheat flags into three check boxes, and Save copies the boxes back,
// stores the settings and refreshes the main window's button. Reset only clears the boxes, so
// closing without Save leaves the cached flags as they were. CheatsWndProc passes its messages
// with kHandlers to the shared SecondaryWindowProc, which calls Create and Command and sets the
// globals back to null when the window is destroyed.
HWND g_hWndCheats = nullptr;
HWND g_hLblCheatsTitle, g_hLblCheatsSub, g_hGrpCheatsList, g_hChkCheatHealth, g_hChkCheatAmmo,
    g_hChkCheatRibbons, g_hLblCheatsHotkeys, g_hBtnCheatsReset, g_hBtnCheatsSave, g_hBtnCheatsClose;

namespace {

enum CheatsControlId : int {
    kIdSave = 1027,
    kIdReset = 1028,
    kIdClose = 1029,
    kIdHealth = 1030,
    kIdAmmo = 1031,
    kIdRibbons = 1032,
};

// Positions are client pixels in the 564 by 310 window. The three buttons span 18 to 178, 190 to
// 374 and 386 to 546, which leaves gaps of 12 and a right margin of 18 like the left one.
const ControlRow kCheatsControls[] = {
    {L"STATIC", SS_LEFT, 20, 14, 520, 24, 0, FontRole::Bold, &g_hLblCheatsTitle, &kCheatsTitle},
    {L"STATIC", SS_LEFT, 20, 36, 526, 34, 0, FontRole::Small, &g_hLblCheatsSub, &kCheatsSubtitle},
    {L"BUTTON", BS_GROUPBOX, 18, 76, 528, 140, 0, FontRole::Bold, &g_hGrpCheatsList, &kCheatsGroup},
    {L"BUTTON", kBox, 32, 102, 500, 24, kIdHealth, FontRole::Body, &g_hChkCheatHealth, &kCheatsHealth},
    {L"BUTTON", kBox, 32, 136, 500, 24, kIdAmmo, FontRole::Body, &g_hChkCheatAmmo, &kCheatsAmmo},
    {L"BUTTON", kBox, 32, 170, 500, 24, kIdRibbons, FontRole::Body, &g_hChkCheatRibbons, &kCheatsRibbons},
    {L"STATIC", SS_CENTER, 18, 224, 528, 20, 0, FontRole::Small, &g_hLblCheatsHotkeys, &kCheatsShortcuts},
    {L"BUTTON", kPush, 18, 256, 160, 36, kIdReset, FontRole::Body, &g_hBtnCheatsReset, &kCheatsReset},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 190, 256, 184, 36, kIdSave, FontRole::Bold, &g_hBtnCheatsSave,
     &kCheatsSave},
    {L"BUTTON", kPush, 386, 256, 160, 36, kIdClose, FontRole::Body, &g_hBtnCheatsClose, &kCheatsClose},
};

constexpr SecondaryWindowLayout kCheatsWindow = {
    kCheatsClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 564, 310};

// Runs during WM_CREATE, before OpenSecondaryWindow has stored g_hWndCheats, so the parent must
// come from the parameter.
void Create(HWND window) {
    CreateControls(window, kCheatsControls, InitialTexts::FromTable);
    Check(g_hChkCheatHealth, g_cachedConfig.infinite_health);
    Check(g_hChkCheatAmmo, g_cachedConfig.infinite_ammo);
    Check(g_hChkCheatRibbons, g_cachedConfig.infinite_ink_ribbons);
}

// The flags go into the cached settings; everything else is saved as the
// main window shows it.
void Save(HWND window) {
    // The boxes are read before DestroyWindow, which sets their globals to null before it returns.
    // The button text is built from the cached flags, so it is refreshed after they change.
    g_cachedConfig.infinite_health = Checked(g_hChkCheatHealth);
    g_cachedConfig.infinite_ammo = Checked(g_hChkCheatAmmo);
    g_cachedConfig.infinite_ink_ribbons = Checked(g_hChkCheatRibbons);
    SaveConfig(GetGuiConfig());
    UpdateCheatsButtonText();
    DestroyWindow(window);
}

void Command(HWND window, int id) {
    switch (id) {
    case kIdSave:
        Save(window);
        break;
    case kIdReset:
        for (HWND box : {g_hChkCheatHealth, g_hChkCheatAmmo, g_hChkCheatRibbons})
            Check(box, false);
        break;
    }
}

// Command has no case for kIdClose because SecondaryWindowProc turns that id into WM_CLOSE.
const SecondaryWindowHandlers kHandlers = {&g_hWndCheats, kCheatsControls, Create, Command, kIdClose};

} // namespace

void UpdateCheatsButtonText() {
    SetText(g_hBtnOpenCheats, CheatsButtonText(g_cachedConfig));
}

void ShowCheatsDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndCheats, kCheatsWindow, L3(kCheatsWindowTitle), owner);
}

LRESULT CALLBACK CheatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SecondaryWindowProc(kHandlers, window, message, wParam, lParam);
}
