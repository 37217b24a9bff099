// The main window's texts in the three languages, its language list, and the
// language that a list position or the loaded settings stand for.
#pragma once

#include <string>
#include <vector>

#include "core/texts/language.h"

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

// The items of the display, aspect, quality and controls lists, in list order.
inline constexpr LocalisedText kDisplayItems[] = {
    {L"Window", L"Ventana", L"Janela"},
    {L"Fullscreen", L"Pantalla completa", L"Tela cheia"},
};
inline constexpr LocalisedText kAspectItems[] = {
    {L"16:9 stretched", L"16:9 estirada", L"16:9 esticada"},
    {L"4:3 original", L"4:3 original", L"4:3 original"},
    {L"16:9 zoomed, no distortion (menus 4:3)", L"16:9 ampliada, sin distorsión (menús 4:3)",
     L"16:9 ampliada, sem distorção (menus 4:3)"},
};
inline constexpr LocalisedText kQualityItems[] = {
    {L"High - 1080p (recommended)", L"Alta - 1080p (recomendada)", L"Alta - 1080p (recomendada)"},
    {L"Maximum - 4K", L"Máxima - 4K", L"Máxima - 4K"},
    {L"Very high - 1440p", L"Muy alta - 1440p", L"Muito alta - 1440p"},
    {L"Medium - 720p", L"Media - 720p", L"Média - 720p"},
    {L"Original PS1 - 240p", L"PS1 original - 240p", L"PS1 original - 240p"},
};
inline constexpr LocalisedText kControlsItems[] = {
    {L"Classic (tank, as on the PS1)", L"Clásico (tanque, como en PS1)", L"Clássico (tanque, como no PS1)"},
    {L"Modern (stick follows the camera)", L"Moderno (el stick sigue la cámara)",
     L"Moderno (o analógico segue a câmera)"},
};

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
