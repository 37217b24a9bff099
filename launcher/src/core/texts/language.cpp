// The current language code and the text choice rule.
#include "core/texts/language.h"

// Keeps the interface language and picks texts by it. L3 and InCurrentLanguage return copies made
// under the code of that moment, so a later language change does not alter strings already handed
// out.
std::wstring g_currentLang = L"en";

bool IsLanguageCode(std::wstring_view code) {
    return code == L"en" || code == L"es" || code == L"pt-br";
}

// Returns the stored pointer, not a copy.
const wchar_t *TextIn(const LocalisedText &text, std::wstring_view language) {
    if (language == L"es") return text.es;
    if (language == L"pt-br") return text.pt;
    return text.en;
}

std::wstring L3(const wchar_t *en, const wchar_t *es, const wchar_t *pt) {
    return TextIn({en, es, pt}, g_currentLang);
}

std::vector<std::wstring> InCurrentLanguage(std::span<const LocalisedText> texts) {
    std::vector<std::wstring> inLanguage;
    for (const LocalisedText &text : texts)
        inLanguage.push_back(L3(text));
    return inLanguage;
}
