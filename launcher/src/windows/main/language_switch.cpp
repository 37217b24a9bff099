// The texts of every control in the current language, and the switch that
// the language list drives.
#include "windows/main/language_switch.h"

#include "core/texts/main_window_texts.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/secondary_windows.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/main_window_controls.h"
#include "windows/main/status_display.h"

void ApplyLanguage(const std::wstring &) {
    // Every text follows g_currentLang, which callers pass.
    ApplyControlTexts(g_hWndMain, MainWindowControls());
    UpdateInstallStatusUI();
    UpdateSharpFontText();
    g_secondaryWindows.updateCheatsButtonText();
    g_secondaryWindows.applyAdvancedDialogTexts();
}

void SetStartupLanguage(const std::wstring &loaded) {
    g_currentLang = StartupLanguage(loaded);
    Select(g_hComboLanguage, SelectionForLanguage(g_currentLang));
}

void SwitchLanguage() {
    g_currentLang = LanguageForSelection(Selection(g_hComboLanguage));
    ApplyLanguage(g_currentLang);
    CommitConfig();
}
