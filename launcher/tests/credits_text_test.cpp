// The credits text's layout in each language, the credits window's layout
// rule, and the cheats button's text.
#include "core/layout/credits_layout.h"
#include "core/settings/cheats.h"
#include "core/texts/credits_text.h"
#include "core/texts/language.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Each line is cut before its CR LF and the search resumes behind it. After the last pair `start`
// equals the text's size only if nothing follows: `a\r\nb` leaves `start` at 3 with a size of 4
// and fails.
std::vector<std::wstring> Lines(const std::wstring &text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the text must end with CR LF";
    return lines;
}

class CreditsText : public testing::TestWithParam<const wchar_t *> {};

TEST_P(CreditsText, BannerSectionsAndNumberedEntries) {
    const std::wstring text = GetCreditsText(GetParam());
    // The first line feed must be the one of the first CR LF. A text with no line feed fails as
    // well, since npos + 1 wraps to 0 and npos does not equal it.
    EXPECT_EQ(text.find(L'\n'), text.find(L"\r\n") + 1);
    for (size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at + 1))
        ASSERT_EQ(text[at - 1], L'\r') << "a line feed without its CR at " << at;
    const std::vector<std::wstring> lines = Lines(text);
    // Fatal, because the checks below index the first lines directly.
    ASSERT_GT(lines.size(), 40u);
    const std::wstring equals(80, L'='), dashes(80, L'-');

    EXPECT_EQ(lines[0], equals);
    EXPECT_TRUE(lines[1].starts_with(L"  DRIFTMARK - HOLLOWMOOR 3 — ")) << testing::PrintToString(lines[1]);
    EXPECT_EQ(lines[2], equals);
    EXPECT_EQ(lines[3], L"");
    EXPECT_EQ(lines[4], dashes);
    EXPECT_TRUE(lines[5].starts_with(L"1. "));
    EXPECT_EQ(lines[6], dashes);
    EXPECT_EQ(lines[7], L"");
    EXPECT_EQ(lines.back(), equals);

    for (const std::wstring &line : lines)
        EXPECT_LE(line.size(), kCreditsLineWidth) << testing::PrintToString(line);
    // Only a to z count as small letters, so digits, dashes and accented letters pass.
    for (const std::wstring &heading : {lines[1], lines[5]})
        for (wchar_t c : heading)
            EXPECT_FALSE(c >= L'a' && c <= L'z') << "not in capitals: " << testing::PrintToString(heading);

    // Subsections 1.1 to 1.5, each followed by text and one empty line; two
    // more empty lines close the section before the credits' heading.
    size_t at = 8;
    // `at` begins on the heading of 1.1. Each round takes the heading, requires text right after
    // it, runs to the next empty line and steps past it, which leaves `at` on the next heading.
    // After 1.5 it stands on the first of the two extra empty lines.
    for (int sub = 1; sub <= 5; ++sub) {
        ASSERT_LT(at, lines.size());
        EXPECT_TRUE(lines[at].starts_with(L"1." + std::to_wstring(sub) + L". "))
            << testing::PrintToString(lines[at]);
        ++at;
        EXPECT_NE(lines[at], L"");
        while (at < lines.size() && !lines[at].empty())
            ++at;
        ++at;
    }
    ASSERT_LT(at + 4, lines.size());
    EXPECT_EQ(lines[at], L"");
    EXPECT_EQ(lines[at + 1], L"");
    EXPECT_EQ(lines[at + 2], dashes);
    EXPECT_TRUE(lines[at + 3].starts_with(L"2. "));
    EXPECT_EQ(lines[at + 4], dashes);

    // Entries [1] to [26], each on one or two lines, a continuation behind four blanks.
    const std::wregex entry(L"\\[([0-9]+)\\] [^a-z]+ — .+");
    int number = 0;
    // The step of 5 passes the two empty lines, the dashes, the heading and the second dashes.
    // Stopping one line early leaves out the closing row of equals signs and keeps the look ahead
    // to `at + 1` within the list.
    for (at += 5; at + 1 < lines.size(); ++at) {
        std::wsmatch match;
        ASSERT_TRUE(std::regex_match(lines[at], match, entry)) << testing::PrintToString(lines[at]);
        // Counting up before comparing demands 1, 2, 3 and so on, without gaps or repeats.
        EXPECT_EQ(std::stoi(match[1].str()), ++number);
        // A continuation is consumed here so that the entry pattern is not tried on it. A fifth
        // blank would mean a wrong indent.
        if (lines[at + 1].starts_with(L"    ")) {
            ++at;
            EXPECT_NE(lines[at][4], L' ');
        }
    }
    EXPECT_EQ(number, 26);
}

TEST(CreditsTextChoice, FollowsTheGivenCodeNotTheCurrentLanguage) {
    // The current language is set to Spanish so that a lookup using it in place of the argument
    // would make the first two comparisons equal. Codes match exactly: `fr` and the upper-case
    // `ES` both fall back to English.
    g_currentLang = L"es";
    EXPECT_NE(GetCreditsText(L"en"), GetCreditsText(L"es"));
    EXPECT_NE(GetCreditsText(L"pt-br"), GetCreditsText(L"es"));
    EXPECT_EQ(GetCreditsText(L"fr"), GetCreditsText(L"en"));
    EXPECT_EQ(GetCreditsText(L"ES"), GetCreditsText(L"en"));
    // The language is a global shared with the other tests, so it is put back.
    g_currentLang = L"en";
}

INSTANTIATE_TEST_SUITE_P(Languages, CreditsText, testing::Values(L"en", L"es", L"pt-br"),
                         [](const auto &info) {
                             // GoogleTest allows no hyphen in a test name, hence `pt_br`. Wrapping
                             // one side in `std::wstring` compares the characters and not the
                             // pointers.
                             return std::string(info.param == std::wstring(L"pt-br") ? "pt_br"
                                                : info.param == std::wstring(L"es")  ? "es"
                                                                                     : "en");
                         });

// Margins and button sizes stay fixed while the text box takes the rest. A width of 1000 less 18
// on each side gives 964, and a height of 700 less 104 gives 596. The button row sits 40 above the
// bottom, at 660. The close button keeps to the right edge, 1000 - 18 - 120 = 862, while the other
// two stay at the left.
TEST(CreditsLayout, ControlsFollowTheClientArea) {
    const auto at720 = CreditsControlRects(kCreditsClientWidth, kCreditsClientHeight);
    EXPECT_EQ(at720[2], (PixelRect{18, 56, 684, 546}));
    EXPECT_EQ(at720[5], (PixelRect{582, 610, 120, 32}));
    const auto at1000 = CreditsControlRects(1000, 700);
    EXPECT_EQ(at1000[0], (PixelRect{18, 12, 964, 22}));
    EXPECT_EQ(at1000[1], (PixelRect{18, 34, 964, 18}));
    EXPECT_EQ(at1000[2], (PixelRect{18, 56, 964, 596}));
    EXPECT_EQ(at1000[3], (PixelRect{18, 660, 180, 32}));
    EXPECT_EQ(at1000[4], (PixelRect{206, 660, 190, 32}));
    EXPECT_EQ(at1000[5], (PixelRect{862, 660, 120, 32}));
}

TEST(CheatsButton, ActiveWhenAnyFlagIsOn) {
    GameConfig config;
    EXPECT_FALSE(HasAnyCheatActive(config));
    // Windows draws a doubled ampersand in a button's text as a single one; a lone one would
    // underline the next letter.
    EXPECT_EQ(CheatsButtonText(config), L"Cheats && Modifiers...");
    for (bool GameConfig::*flag :
         {&GameConfig::infinite_health, &GameConfig::infinite_ammo, &GameConfig::infinite_ink_ribbons}) {
        // A fresh config for each flag shows that one flag alone is enough.
        GameConfig one;
        one.*flag = true;
        EXPECT_TRUE(HasAnyCheatActive(one));
        EXPECT_EQ(CheatsButtonText(one), L"Cheats && Mods (ACTIVE)");
    }
    config.infinite_ammo = true;
    g_currentLang = L"es";
    EXPECT_EQ(CheatsButtonText(config), L"Trucos / Cheats (ACTIVO)");
    g_currentLang = L"pt-br";
    EXPECT_EQ(CheatsButtonText(config), L"Cheats && Mods (ATIVO)");
    EXPECT_EQ(CheatsButtonText(GameConfig{}), L"Cheats && Modificadores...");
    g_currentLang = L"en";
}

} // namespace
