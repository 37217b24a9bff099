// The text choice: exact codes pick Spanish or Brazilian Portuguese, anything else English.
#include "core/texts/language.h"

#include <gtest/gtest.h>

namespace {

// Sets the global language code and checks which of three texts L3 gives back, both from three
// arguments and from one LocalisedText. The table mixes the exact codes with near misses: another
// case, a trailing blank and an empty code all have to end in English. The code is a global that
// outlives a test, so the fixture puts English back after each case, and the test of the starting
// value can run after them.
struct LanguageCase {
    const char *name;
    const wchar_t *code;
    const wchar_t *picked;
};
// Shows a failing case by its code, quoted, so that the blank in "es " can be seen.
void PrintTo(const LanguageCase &c, std::ostream *out) {
    *out << testing::PrintToString(std::wstring(c.code));
}

class TextChoice : public testing::TestWithParam<LanguageCase> {
  protected:
    void TearDown() override { g_currentLang = L"en"; }
};

TEST_P(TextChoice, PicksTheVariantOfTheCode) {
    g_currentLang = GetParam().code;
    EXPECT_EQ(L3(L"english", L"español", L"português"), GetParam().picked);
    EXPECT_EQ(L3(LocalisedText{L"english", L"español", L"português"}), GetParam().picked);
}

INSTANTIATE_TEST_SUITE_P(Codes, TextChoice,
                         testing::Values(LanguageCase{"English", L"en", L"english"},
                                         LanguageCase{"Spanish", L"es", L"español"},
                                         LanguageCase{"Portuguese", L"pt-br", L"português"},
                                         LanguageCase{"UpperCaseES", L"ES", L"english"},
                                         LanguageCase{"PtAlone", L"pt", L"english"},
                                         LanguageCase{"UpperCaseBR", L"pt-BR", L"english"},
                                         LanguageCase{"TrailingBlank", L"es ", L"english"},
                                         LanguageCase{"Empty", L"", L"english"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LanguageCodes, OnlyTheThreeExactCodesAreKnown) {
    EXPECT_TRUE(IsLanguageCode(L"en"));
    EXPECT_TRUE(IsLanguageCode(L"es"));
    EXPECT_TRUE(IsLanguageCode(L"pt-br"));
    EXPECT_FALSE(IsLanguageCode(L"EN"));
    EXPECT_FALSE(IsLanguageCode(L"pt"));
    EXPECT_FALSE(IsLanguageCode(L""));
}

TEST(LanguageCodes, EnglishAtStart) {
    EXPECT_EQ(g_currentLang, L"en");
}

} // namespace
