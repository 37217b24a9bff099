// The advanced options dialog: the renderer and seven less common options,
// saved together with the main window's on OK only; the saves folder and the
// keyboard key file opened for the player.
#include "advanced_options.h"
#include "advanced_texts.h"
#include "build_folder.h"
#include "gui_config.h"
#include "main_window.h"
#include "secondary_windows.h"
#include "shell_calls.h"
#include "window_kit.h"

HWND g_hWndAdvanced = nullptr;
HWND g_hGrpInput = nullptr, g_hLblRend = nullptr, g_hComboRenderer = nullptr, g_hChkPgxpTex = nullptr,
     g_hChkAntialiasing = nullptr, g_hChkPgxpGeom = nullptr, g_hChkSmoothMotion = nullptr,
     g_hGrpAudio = nullptr, g_hChkSpuHq = nullptr, g_hChkSkipFmv = nullptr, g_hChkDinput = nullptr,
     g_hBtnInput = nullptr, g_hBtnSaves = nullptr;

namespace {

enum AdvancedCommand : int {
    kIdSaves = 1003,
    kIdKeyboardKeys = 1004,
    kIdOk = 1041,
    kIdCancel = 1042,
    kIdRestoreDefaults = 1043,
};

constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

const ControlSpec kAdvancedControls[] = {
    {L"BUTTON", BS_GROUPBOX, 14, 14, 512, 182, 0, FontRole::Bold, &g_hGrpInput},
    {L"STATIC", SS_LEFT, 28, 43, 140, 20, 0, FontRole::Body, &g_hLblRend},
    {L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 176, 40, 336, 120, 1007, FontRole::Body, &g_hComboRenderer},
    {L"BUTTON", kBox, 28, 76, 490, 22, 1012, FontRole::Body, &g_hChkPgxpTex},
    {L"BUTTON", kBox, 28, 102, 490, 22, 1015, FontRole::Body, &g_hChkAntialiasing},
    {L"BUTTON", kBox, 28, 128, 490, 22, 1011, FontRole::Body, &g_hChkPgxpGeom},
    {L"BUTTON", kBox, 28, 154, 490, 22, 1044, FontRole::Body, &g_hChkSmoothMotion},
    {L"BUTTON", BS_GROUPBOX, 14, 208, 512, 152, 0, FontRole::Bold, &g_hGrpAudio},
    {L"BUTTON", kBox, 28, 232, 490, 22, 1014, FontRole::Body, &g_hChkSpuHq},
    {L"BUTTON", kBox, 28, 258, 490, 22, 1013, FontRole::Body, &g_hChkSkipFmv},
    {L"BUTTON", kBox, 28, 284, 490, 22, 1038, FontRole::Body, &g_hChkDinput},
    {L"BUTTON", kPush, 28, 316, 236, 30, kIdKeyboardKeys, FontRole::Body, &g_hBtnInput},
    {L"BUTTON", kPush, 276, 316, 236, 30, kIdSaves, FontRole::Body, &g_hBtnSaves},
    {L"BUTTON", kPush, 14, 374, 170, 32, kIdRestoreDefaults, FontRole::Body, nullptr},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 266, 374, 126, 32, kIdOk, FontRole::Bold, nullptr},
    {L"BUTTON", kPush, 400, 374, 126, 32, kIdCancel, FontRole::Body, nullptr},
};

constexpr SecondaryWindowSpec kAdvancedWindow = {kAdvancedClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU, 540,
                                                 424};

// The thirteen controls that have a global, in the order the language switch
// gives them their texts; the renderer list has items instead of a text.
struct TextedControl {
    HWND *global;
    const LocalisedText *text;
};
const TextedControl kTextedControls[] = {
    {&g_hGrpInput, &kAdvancedPictureGroup},
    {&g_hLblRend, &kAdvancedRendererLabel},
    {&g_hComboRenderer, nullptr},
    {&g_hChkPgxpTex, &kAdvancedPerspective},
    {&g_hChkAntialiasing, &kAdvancedSmoothEdges},
    {&g_hChkPgxpGeom, &kAdvancedSteadyModels},
    {&g_hChkSmoothMotion, &kAdvancedSmoothMotion},
    {&g_hGrpAudio, &kAdvancedSoundGroup},
    {&g_hChkSpuHq, &kAdvancedAudioMixing},
    {&g_hChkSkipFmv, &kAdvancedSkipMovies},
    {&g_hChkDinput, &kAdvancedDirectInput},
    {&g_hBtnInput, &kAdvancedKeyboardKeys},
    {&g_hBtnSaves, &kAdvancedSavesFolder},
};

void SetText(HWND control, const LocalisedText &text) {
    if (control) SetWindowTextW(control, L3(text).c_str());
}

void Check(HWND box, bool checked) {
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Select(HWND combo, int item) {
    SendMessageW(combo, CB_SETCURSEL, item, 0);
}

void AdvancedFill(const GameConfig &config) {
    const AdvancedChoices choices = AdvancedChoicesFromConfig(config);
    Select(g_hComboRenderer, choices.renderer);
    Check(g_hChkPgxpTex, choices.perspectiveTexturing);
    Check(g_hChkAntialiasing, choices.antialiasing);
    Check(g_hChkPgxpGeom, choices.geometryCorrection);
    Check(g_hChkSmoothMotion, choices.smoothMotion);
    Check(g_hChkSpuHq, choices.spuHq);
    Check(g_hChkSkipFmv, choices.autoSkipFmv);
    Check(g_hChkDinput, choices.directinputJoysticks);
}

// Both windows show the defaults; nothing is saved until OK or the next
// change in the main window.
void RestoreDefaults() {
    const GameConfig defaults = RestoredDefaults(g_currentLang);
    AdvancedFill(defaults);
    const MainWindowChoices choices = ChoicesFromConfig(defaults);
    Select(g_hComboDisplay, choices.display);
    Select(g_hComboAspect, choices.aspect);
    Select(g_hComboInternalRes, choices.quality);
    Select(g_hComboControls, choices.controls);
    Check(g_hChkSharpFont, choices.sharpFont);
    Check(g_hChkFastDoors, choices.fastDoors);
    UpdateSharpFontText();
}

LRESULT MsgCreate(HWND window) {
    CreateControls(window, kAdvancedControls);
    SetText(GetDlgItem(window, kIdRestoreDefaults), kAdvancedRestoreDefaults);
    SetText(GetDlgItem(window, kIdOk), kAdvancedOk);
    SetText(GetDlgItem(window, kIdCancel), kAdvancedCancel);
    ApplyLanguage(g_currentLang);
    AdvancedFill(g_cachedConfig);
    return 0;
}

LRESULT MsgCommand(HWND window, int id) {
    switch (id) {
    case kIdKeyboardKeys:
        // Notepad takes the rest of its command line as one name, blanks and all.
        OpenWithShell(window, L"notepad.exe", GetBuildDir() + L"\\input.ini");
        break;
    case kIdSaves:
        OpenWithShell(window, GetBuildDir() + L"\\saves");
        break;
    case kIdOk:
        CommitConfig();
        DestroyWindow(window);
        break;
    case kIdCancel:
        DestroyWindow(window);
        break;
    case kIdRestoreDefaults:
        RestoreDefaults();
        break;
    }
    return 0;
}

LRESULT MsgDestroy() {
    for (const TextedControl &control : kTextedControls)
        *control.global = nullptr;
    SecondaryWindowDestroyed(g_hWndAdvanced);
    return 0;
}

} // namespace

void ApplyAdvancedDialogTexts() {
    for (const TextedControl &control : kTextedControls) {
        if (control.text)
            SetText(*control.global, *control.text);
        else
            FillCombo(*control.global, {L3(kAdvancedRendererOpenGl), L3(kAdvancedRendererSoftware)});
    }
}

void ShowAdvancedDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndAdvanced, kAdvancedWindow, L3(kAdvancedTitle), owner);
}

LRESULT CALLBACK AdvancedWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return MsgCreate(window);
    case WM_COMMAND:
        return MsgCommand(window, LOWORD(wParam));
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        return MsgDestroy();
    case WM_CTLCOLORSTATIC:
        return SecondaryStaticColour(reinterpret_cast<HDC>(wParam));
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
