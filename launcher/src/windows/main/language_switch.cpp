// The texts of every control in the current language, list refills that keep
// the chosen items, and the switch that the language list drives.
#include "language_switch.h"

#include "main_window.h"
#include "main_window_texts.h"
#include "secondary_windows.h"

namespace {

void SetText(HWND control, const LocalisedText &text) {
    if (control) SetWindowTextW(control, L3(text).c_str());
}

} // namespace

void FillCombo(HWND combo, const std::vector<std::wstring> &items) {
    if (!combo) return;
    const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring &item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageW(combo, CB_SETCURSEL, selection == CB_ERR ? 0 : selection, 0);
}

void ApplyLanguage(const std::wstring &) {
    // Every text follows g_currentLang, which callers pass.
    const MainWindowTexts &texts = kMainWindowTexts;
    SetText(g_hLblLanguage, texts.languageLabel);
    UpdateInstallStatusUI();
    SetText(g_hGrpVideo, texts.settingsGroup);
    SetText(g_hLblDisplay, texts.screenLabel);
    FillCombo(g_hComboDisplay, DisplayListItems());
    SetText(g_hLblAspect, texts.pictureLabel);
    FillCombo(g_hComboAspect, AspectListItems());
    SetText(g_hLblRes, texts.qualityLabel);
    FillCombo(g_hComboInternalRes, QualityListItems());
    SetText(g_hLblCtrlMode, texts.controlsLabel);
    FillCombo(g_hComboControls, ControlsListItems());
    UpdateSharpFontText();
    SetText(g_hChkFastDoors, texts.fastDoorsBox);
    SetText(g_hBtnAdvanced, texts.advancedButton);
    UpdateCheatsButtonText();
    SetText(g_hBtnLaunch, texts.playButton);
    SetText(g_hBtnVanteros, texts.bonusButton);
    SetText(g_hBtnCredits, texts.creditsButton);
    SetText(g_hLblLegalNote, texts.legalNote);
    ApplyAdvancedDialogTexts();
}

void SetStartupLanguage(const std::wstring &loaded) {
    g_currentLang = StartupLanguage(loaded);
    SendMessageW(g_hComboLanguage, CB_SETCURSEL, SelectionForLanguage(g_currentLang), 0);
}

void SwitchLanguage() {
    g_currentLang =
        LanguageForSelection(static_cast<int>(SendMessageW(g_hComboLanguage, CB_GETCURSEL, 0, 0)));
    ApplyLanguage(g_currentLang);
    CommitConfig();
}
