// The main window's language list: the start-up language and the switch.
#pragma once

#include <string>

// g_currentLang from the loaded settings, and the list's selection.
void SetStartupLanguage(const std::wstring &loaded);
// The list's new selection becomes the current language: every text changes
// and the settings are saved with it.
void SwitchLanguage();
