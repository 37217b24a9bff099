// The interface language and the choice of a text among its three variants.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The current language code: "en" at start, "es" or "pt-br" once chosen.
// Written on the UI thread only; the setup worker reads it while the main
// window, which holds the language list, is disabled.
extern std::wstring g_currentLang;

// True for the three codes the launcher knows, compared exactly.
bool IsLanguageCode(std::wstring_view code);

// The Spanish text for "es", the Brazilian Portuguese one for "pt-br", the
// English one for any other code.
std::wstring L3(const wchar_t *en, const wchar_t *es, const wchar_t *pt);

// One text in its three languages, so that the variants stand side by side.
struct LocalisedText {
    const wchar_t *en;
    const wchar_t *es;
    const wchar_t *pt;
};
// The text that the rule picks for the given code.
const wchar_t *TextIn(const LocalisedText &text, std::wstring_view language);
inline std::wstring L3(const LocalisedText &text) {
    return L3(text.en, text.es, text.pt);
}
// Each text of a list in the current language, in list order.
std::vector<std::wstring> InCurrentLanguage(std::span<const LocalisedText> texts);
