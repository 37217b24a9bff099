// The main window's controls, one row each, in creation order.
#include "windows/main/main_window_controls.h"

#include "core/texts/main_window_texts.h"

// Holds the main window's handles and the table that ties each of them to a position, a command
// id, a font and, where it has them, texts and a setting. The creation loop walks the table and
// fills the handles; the same rows later drive the change of language and the copying of settings
// to and from the controls. Until creation the handles are null, which the status and sharp-font
// updates test before they touch a control.
HWND g_hLblInstallStatus = nullptr, g_hBtnOpenSetup = nullptr, g_hGrpVideo = nullptr,
     g_hLblLanguage = nullptr, g_hComboLanguage = nullptr, g_hLblDisplay = nullptr, g_hComboDisplay = nullptr,
     g_hLblAspect = nullptr, g_hComboAspect = nullptr, g_hLblRes = nullptr, g_hComboInternalRes = nullptr,
     g_hLblCtrlMode = nullptr, g_hComboControls = nullptr, g_hChkSharpFont = nullptr,
     g_hChkFastDoors = nullptr, g_hBtnAdvanced = nullptr, g_hBtnOpenCheats = nullptr, g_hBtnLaunch = nullptr,
     g_hBtnVanteros = nullptr, g_hBtnCredits = nullptr, g_hLblLegalNote = nullptr;

namespace {

constexpr DWORD kLabel = SS_LEFT;
// The drop-down list style allows no typing, so a selected position is all there is to read. The
// height of 200 in the list rows includes the opened list, not just the closed field.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// An automatic check box flips its mark before it sends BN_CLICKED, so the click handler already
// reads the new state when it saves.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// Rows keep addresses of these texts, not copies, so one table serves every language. Positions
// are interdependent: the group box spans x 18 to 526 (18 + 508), leaving 18 pixels on either side
// of the 544-pixel client width, and its lists and check boxes end at 510 (180 + 330, 34 + 476).
const MainWindowTexts &kTexts = kMainWindowTexts;

// The install status label, the setup button, the sharp-font box and the
// cheats button take their texts from their own state; the language list's
// names are the same in every language.
const ControlRow kControls[] = {
    {L"STATIC", kLabel, 20, 166, 320, 22, 0, FontRole::Bold, &g_hLblInstallStatus},
    {L"BUTTON", kPush, 350, 160, 176, 32, kIdOpenSetup, FontRole::Bold, &g_hBtnOpenSetup},
    {L"BUTTON", BS_GROUPBOX, 18, 202, 508, 292, 0, FontRole::Bold, &g_hGrpVideo, &kTexts.settingsGroup},
    {L"STATIC", kLabel, 34, 229, 140, 20, 0, FontRole::Body, &g_hLblLanguage, &kTexts.languageLabel},
    {L"COMBOBOX", kList, 180, 226, 330, 200, kIdLanguage, FontRole::Body, &g_hComboLanguage},
    {L"STATIC", kLabel, 34, 261, 140, 20, 0, FontRole::Body, &g_hLblDisplay, &kTexts.screenLabel},
    {L"COMBOBOX", kList, 180, 258, 330, 200, kIdDisplay, FontRole::Body, &g_hComboDisplay, nullptr,
     kDisplayItems, &kFlagSetting<&GameConfig::fullscreen>},
    {L"STATIC", kLabel, 34, 293, 140, 20, 0, FontRole::Body, &g_hLblAspect, &kTexts.pictureLabel},
    {L"COMBOBOX", kList, 180, 290, 330, 200, kIdAspect, FontRole::Body, &g_hComboAspect, nullptr,
     kAspectItems, &kAspectSetting},
    {L"STATIC", kLabel, 34, 325, 140, 20, 0, FontRole::Body, &g_hLblRes, &kTexts.qualityLabel},
    {L"COMBOBOX", kList, 180, 322, 330, 200, kIdQuality, FontRole::Body, &g_hComboInternalRes, nullptr,
     kQualityItems, &kQualitySetting},
    {L"STATIC", kLabel, 34, 357, 140, 20, 0, FontRole::Body, &g_hLblCtrlMode, &kTexts.controlsLabel},
    {L"COMBOBOX", kList, 180, 354, 330, 200, kIdControls, FontRole::Body, &g_hComboControls, nullptr,
     kControlsItems, &kFlagSetting<&GameConfig::modern_controls>},
    {L"BUTTON",
     kCheck,
     34,
     390,
     476,
     22,
     kIdSharpFont,
     FontRole::Body,
     &g_hChkSharpFont,
     nullptr,
     {},
     &kFlagSetting<&GameConfig::sharp_font>},
    {L"BUTTON",
     kCheck,
     34,
     416,
     476,
     22,
     kIdFastDoors,
     FontRole::Body,
     &g_hChkFastDoors,
     &kTexts.fastDoorsBox,
     {},
     &kFlagSetting<&GameConfig::fast_doors>},
    {L"BUTTON", kPush, 34, 448, 232, 30, kIdAdvanced, FontRole::Body, &g_hBtnAdvanced,
     &kTexts.advancedButton},
    {L"BUTTON", kPush, 278, 448, 232, 30, kIdOpenCheats, FontRole::Body, &g_hBtnOpenCheats},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 18, 506, 324, 54, kIdLaunch, FontRole::Title, &g_hBtnLaunch,
     &kTexts.playButton},
    {L"BUTTON", kPush, 350, 506, 176, 54, kIdVanteros, FontRole::Bold, &g_hBtnVanteros, &kTexts.bonusButton},
    {L"BUTTON", kPush, 18, 572, 176, 30, kIdCredits, FontRole::Body, &g_hBtnCredits, &kTexts.creditsButton},
    {L"STATIC", SS_RIGHT, 204, 570, 322, 34, 0, FontRole::Small, &g_hLblLegalNote, &kTexts.legalNote},
};

} // namespace

// The view points at a static array, so it stays valid for the whole run. A list needs its items
// before a setting can select one, hence texts are applied before settings are shown. A new list
// or check box also needs its id in the window's WM_COMMAND switch; otherwise a change is not
// saved at once.
std::span<const ControlRow> MainWindowControls() {
    return kControls;
}
