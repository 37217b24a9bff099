// The current language code and the text choice rule.
#include "language.h"

std::wstring g_currentLang = L"en";

bool IsLanguageCode(std::wstring_view code) {
    return code == L"en" || code == L"es" || code == L"pt-br";
}

std::wstring L3(const wchar_t *en, const wchar_t *es, const wchar_t *pt) {
    if (g_currentLang == L"es") return es;
    if (g_currentLang == L"pt-br") return pt;
    return en;
}

std::vector<std::wstring> InCurrentLanguage(std::span<const LocalisedText> texts) {
    std::vector<std::wstring> inLanguage;
    for (const LocalisedText &text : texts)
        inLanguage.push_back(L3(text));
    return inLanguage;
}
