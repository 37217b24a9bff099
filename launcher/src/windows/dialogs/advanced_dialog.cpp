// The advanced options dialog: the renderer and seven less common options,
// saved together with the main window's on OK only; the saves folder and the
// keyboard key file opened for the player.
#include "windows/dialogs/advanced_dialog.h"

#include "core/settings/gui_config.h"
#include "core/texts/advanced_texts.h"
#include "system/win32_installation.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/shell_calls.h"
#include "windows/kit/window_kit.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/language_switch.h"
#include "windows/main/main_window_controls.h"
#include "windows/main/status_display.h"

#include <span>

// Builds and runs the dialog from one table, kAdvancedControls, whose rows give a control's class,
// place, id, text and, for options, the setting behind it. The same table creates the controls,
// shows a GameConfig in them and reads them back, so an option is added by adding a row. Messages
// go from AdvancedWndProc to the shared SecondaryWindowProc, with Create and Command supplied
// through kHandlers. Choices stay in the controls until OK commits them.
HWND g_hWndAdvanced = nullptr;
// Table rows hold the addresses of these handles. They sit outside the unnamed namespace, so other
// source files can declare and use them.
HWND g_hGrpInput = nullptr, g_hLblRend = nullptr, g_hComboRenderer = nullptr, g_hChkPgxpTex = nullptr,
     g_hChkAntialiasing = nullptr, g_hChkPgxpGeom = nullptr, g_hChkSmoothMotion = nullptr,
     g_hGrpAudio = nullptr, g_hChkSpuHq = nullptr, g_hChkSkipFmv = nullptr, g_hChkDinput = nullptr,
     g_hBtnInput = nullptr, g_hBtnSaves = nullptr;

namespace {

// Each value ties a table row to its case in Command; rows that only hold an option need no case,
// since their state is read from the control.
enum AdvancedControlId : int {
    kIdSaves = 1003,
    kIdKeyboardKeys = 1004,
    kIdRenderer = 1007,
    kIdSteadyModels = 1011,
    kIdPerspective = 1012,
    kIdSkipMovies = 1013,
    kIdAudioMixing = 1014,
    kIdSmoothEdges = 1015,
    kIdDirectInput = 1038,
    kIdOk = 1041,
    kIdCancel = 1042,
    kIdRestoreDefaults = 1043,
    kIdSmoothMotion = 1044,
};

// Gives a table row the setting for one bool member of GameConfig, chosen at compile time:
// kFlag<&GameConfig::spu_hq> points to kFlagSetting for spu_hq.
template <bool GameConfig::*Field> constexpr const SettingControl *kFlag = &kFlagSetting<Field>;

constexpr LocalisedText kRendererItems[] = {kAdvancedRendererOpenGl, kAdvancedRendererSoftware};

// Rows 1 to 13 get their texts from the language switch, the last three when
// the dialog is created.
const ControlRow kAdvancedControls[] = {
    {L"BUTTON", BS_GROUPBOX, 14, 14, 512, 182, 0, FontRole::Bold, &g_hGrpInput, &kAdvancedPictureGroup},
    {L"STATIC", SS_LEFT, 28, 43, 140, 20, 0, FontRole::Body, &g_hLblRend, &kAdvancedRendererLabel},
    {L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 176, 40, 336, 120, kIdRenderer, FontRole::Body,
     &g_hComboRenderer, nullptr, kRendererItems, &kRendererSetting},
    {L"BUTTON",
     kBox,
     28,
     76,
     490,
     22,
     kIdPerspective,
     FontRole::Body,
     &g_hChkPgxpTex,
     &kAdvancedPerspective,
     {},
     kFlag<&GameConfig::perspective_texturing>},
    {L"BUTTON",
     kBox,
     28,
     102,
     490,
     22,
     kIdSmoothEdges,
     FontRole::Body,
     &g_hChkAntialiasing,
     &kAdvancedSmoothEdges,
     {},
     kFlag<&GameConfig::antialiasing>},
    {L"BUTTON",
     kBox,
     28,
     128,
     490,
     22,
     kIdSteadyModels,
     FontRole::Body,
     &g_hChkPgxpGeom,
     &kAdvancedSteadyModels,
     {},
     kFlag<&GameConfig::geometry_correction>},
    {L"BUTTON",
     kBox,
     28,
     154,
     490,
     22,
     kIdSmoothMotion,
     FontRole::Body,
     &g_hChkSmoothMotion,
     &kAdvancedSmoothMotion,
     {},
     kFlag<&GameConfig::smooth_motion>},
    {L"BUTTON", BS_GROUPBOX, 14, 208, 512, 152, 0, FontRole::Bold, &g_hGrpAudio, &kAdvancedSoundGroup},
    {L"BUTTON",
     kBox,
     28,
     232,
     490,
     22,
     kIdAudioMixing,
     FontRole::Body,
     &g_hChkSpuHq,
     &kAdvancedAudioMixing,
     {},
     kFlag<&GameConfig::spu_hq>},
    {L"BUTTON",
     kBox,
     28,
     258,
     490,
     22,
     kIdSkipMovies,
     FontRole::Body,
     &g_hChkSkipFmv,
     &kAdvancedSkipMovies,
     {},
     kFlag<&GameConfig::auto_skip_fmv>},
    {L"BUTTON",
     kBox,
     28,
     284,
     490,
     22,
     kIdDirectInput,
     FontRole::Body,
     &g_hChkDinput,
     &kAdvancedDirectInput,
     {},
     kFlag<&GameConfig::directinput_joysticks>},
    {L"BUTTON", kPush, 28, 316, 236, 30, kIdKeyboardKeys, FontRole::Body, &g_hBtnInput,
     &kAdvancedKeyboardKeys},
    {L"BUTTON", kPush, 276, 316, 236, 30, kIdSaves, FontRole::Body, &g_hBtnSaves, &kAdvancedSavesFolder},
    {L"BUTTON", kPush, 14, 374, 170, 32, kIdRestoreDefaults, FontRole::Body, nullptr,
     &kAdvancedRestoreDefaults},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 266, 374, 126, 32, kIdOk, FontRole::Bold, nullptr,
     &kAdvancedOk},
    {L"BUTTON", kPush, 400, 374, 126, 32, kIdCancel, FontRole::Body, nullptr, &kAdvancedCancel},
};
// The table is split by position, not by id. A row added or removed among the first 13 needs this
// count and the one below changed alike, or a control ends up in the wrong group.
const std::span<const ControlRow> kLanguageSwitched = std::span(kAdvancedControls).first(13);
const std::span<const ControlRow> kButtonsOfTheDialog = std::span(kAdvancedControls).subspan(13);

// The rows reach 526 across (400 + 126) and 406 down (374 + 32), which 540 by 424 leaves room for;
// a row placed further out needs a larger window.
constexpr SecondaryWindowLayout kAdvancedWindow = {kAdvancedClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                                   540, 424};

// Both windows show the defaults; nothing is saved until OK or the next
// change in the main window.
void RestoreDefaults() {
    // The defaults depend on the current language and stay in a local copy; g_cachedConfig is not
    // touched here.
    const GameConfig defaults = RestoredDefaults(g_currentLang);
    ShowSettings(kAdvancedControls, defaults);
    ShowSettings(MainWindowControls(), defaults);
    UpdateSharpFontText();
}

void Create(HWND window) {
    CreateControls(window, kAdvancedControls, InitialTexts::Empty);
    // The controls start out empty, and ApplyAdvancedDialogTexts covers only the first 13 rows, so
    // the three bottom buttons get their texts here.
    ApplyControlTexts(window, kButtonsOfTheDialog);
    ApplyLanguage(g_currentLang);
    // Shows the cached settings, so an earlier visit's uncommitted choices do not come back.
    ShowSettings(kAdvancedControls, g_cachedConfig);
}

void Command(HWND window, int id) {
    switch (id) {
    case kIdKeyboardKeys:
        // Notepad takes the rest of its command line as one name, blanks and all.
        OpenWithShell(window, L"notepad.exe", GetBuildDir() + L"\\input.ini");
        break;
    case kIdSaves:
        OpenWithShell(window, GetBuildDir() + L"\\saves");
        break;
    case kIdOk:
        // The commit must come first: destroying the window also destroys its child controls, and
        // with them the choices not yet read.
        CommitConfig();
        DestroyWindow(window);
        break;
    case kIdRestoreDefaults:
        RestoreDefaults();
        break;
    }
}

// Cancel has no case in Command; its id is handed to the shared window procedure here instead.
const SecondaryWindowHandlers kHandlers = {&g_hWndAdvanced, kAdvancedControls, Create, Command, kIdCancel};

} // namespace

void ApplyAdvancedDialogTexts() {
    ApplyControlTexts(g_hWndAdvanced, kLanguageSwitched);
}

// Fills in the eight options whose rows carry a setting, the renderer and seven check boxes; group
// boxes, labels and push buttons have none.
void ReadAdvancedDialogSettings(GameConfig &config) {
    ReadSettings(kAdvancedControls, config);
}

// Passes the dialog's own handle variable, the same one kHandlers points to, so the opening code
// and the window procedure share one record of the window.
void ShowAdvancedDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndAdvanced, kAdvancedWindow, L3(kAdvancedTitle), owner);
}

LRESULT CALLBACK AdvancedWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SecondaryWindowProc(kHandlers, window, message, wParam, lParam);
}
