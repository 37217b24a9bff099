// The texts of every control in the current language, and the main window's
// language list: the start-up language and the switch.
#pragma once

#include <string>

// Gives every control of the main window and of the advanced dialog its text
// in the current language. Callers pass g_currentLang.
void ApplyLanguage(const std::wstring &language);
// g_currentLang from the loaded settings, and the list's selection.
void SetStartupLanguage(const std::wstring &loaded);
// The list's new selection becomes the current language: every text changes
// and the settings are saved with it.
void SwitchLanguage();
