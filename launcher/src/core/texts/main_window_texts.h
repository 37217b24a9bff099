// The main window's texts in the three languages, its language list, and the
// language that a list position or the loaded settings stand for.
#pragma once

#include <string>
#include <vector>

#include "language.h"

// Same in every language.
inline constexpr const wchar_t *kMainWindowTitle = L"Driftmark - Hollowmoor 3 (v2.3.1)";
inline constexpr const wchar_t *kBannerFallbackText = L"DRIFTMARK";

struct MainWindowTexts {
    LocalisedText languageLabel;
    LocalisedText settingsGroup;
    LocalisedText screenLabel;
    LocalisedText pictureLabel;
    LocalisedText qualityLabel;
    LocalisedText controlsLabel;
    LocalisedText fastDoorsBox;
    LocalisedText advancedButton;
    LocalisedText playButton;
    LocalisedText bonusButton;
    LocalisedText creditsButton;
    LocalisedText legalNote;
};
extern const MainWindowTexts kMainWindowTexts;

// The items of the display, aspect, quality and controls lists in the current
// language, in list order.
std::vector<std::wstring> DisplayListItems();
std::vector<std::wstring> AspectListItems();
std::vector<std::wstring> QualityListItems();
std::vector<std::wstring> ControlsListItems();

// The language list: the same three names in every language.
std::vector<std::wstring> LanguageListItems();
// The code a language list selection stands for: "es" for 1, "pt-br" for 2,
// "en" for anything else (0, or no selection).
std::wstring LanguageForSelection(int selection);
// The list position of a code: 2 for "pt-br", 1 for "es", 0 otherwise.
int SelectionForLanguage(const std::wstring &code);
// The language the launcher starts in: the loaded one when it is "es" or
// "pt-br", otherwise "en".
std::wstring StartupLanguage(const std::wstring &loaded);
