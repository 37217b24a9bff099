// The language list and the language the launcher starts in.
#include "core/texts/main_window_texts.h"

#include <gtest/gtest.h>

namespace {

// Pins the texts and language codes of the main window. The list's positions and the codes must
// map both ways, anything unknown has to fall back to English, and InCurrentLanguage picks its
// strings by the global g_currentLang, so a test sets that before it reads a list.
TEST(LanguageList, PositionsStandForTheThreeCodes) {
    EXPECT_EQ(LanguageListItems(),
              (std::vector<std::wstring>{L"English", L"Español", L"Português (Brasil)"}));
    EXPECT_EQ(LanguageForSelection(0), L"en");
    EXPECT_EQ(LanguageForSelection(1), L"es");
    EXPECT_EQ(LanguageForSelection(2), L"pt-br");
    EXPECT_EQ(LanguageForSelection(-1), L"en"); // no selection
    for (const wchar_t *code : {L"en", L"es", L"pt-br"})
        EXPECT_EQ(LanguageForSelection(SelectionForLanguage(code)), code);
    // A code outside the list selects position 0, English, so the list is not left without a
    // selection.
    EXPECT_EQ(SelectionForLanguage(L"fr"), 0);
}

TEST(StartupLanguage, OnlySpanishAndPortugueseAreKept) {
    EXPECT_EQ(StartupLanguage(L"es"), L"es");
    EXPECT_EQ(StartupLanguage(L"pt-br"), L"pt-br");
    EXPECT_EQ(StartupLanguage(L"fr"), L"en");
    // The comparison is case-sensitive, so "ES" counts as unknown.
    EXPECT_EQ(StartupLanguage(L"ES"), L"en");
    EXPECT_EQ(StartupLanguage(L""), L"en");
}

TEST(ListItems, FollowTheCurrentLanguage) {
    g_currentLang = L"es";
    EXPECT_EQ(InCurrentLanguage(kDisplayItems),
              (std::vector<std::wstring>{L"Ventana", L"Pantalla completa"}));
    g_currentLang = L"pt-br";
    EXPECT_EQ(InCurrentLanguage(kQualityItems)[3], L"Média - 720p");
    // Ending on "en" also leaves the shared global in English for tests that run later.
    g_currentLang = L"en";
    EXPECT_EQ(InCurrentLanguage(kAspectItems).size(), 3u);
    EXPECT_EQ(InCurrentLanguage(kControlsItems)[1], L"Modern (stick follows the camera)");
}

} // namespace
