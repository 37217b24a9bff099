// The sharp-font check box: which state, and its text in the current language.
#include <gtest/gtest.h>

#include "language.h"
#include "sharp_font_text.h"

namespace {

TEST(SharpFontBox, StateFollowsPackageTickAndDumps) {
    using S = SharpFontBoxState;
    struct Case {
        bool installed, ticked, ready;
        S state;
    };
    const Case cases[] = {
        {false, false, false, S::Unavailable}, {false, true, true, S::Unavailable},
        {true, true, true, S::Ready},          {true, true, false, S::Play},
        {true, false, true, S::Setup},         {true, false, false, S::Setup},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseSharpFontBoxState(c.installed, c.ticked, c.ready), c.state)
            << c.installed << c.ticked << c.ready;
}

class LanguageGuard : public testing::Test {
  protected:
    ~LanguageGuard() override { g_currentLang = L"en"; }
};

TEST_F(LanguageGuard, TextFollowsTheCurrentLanguage) {
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        {L"en", L"Sharp font (unavailable: mods\\bundled is missing)"},
        {L"es", L"Fuente nítida (no disponible: falta mods\\bundled)"},
        {L"pt-br", L"Fonte nítida (indisponível: falta mods\\bundled)"},
        {L"ES", L"Sharp font (unavailable: mods\\bundled is missing)"},
        {L"pt", L"Sharp font (unavailable: mods\\bundled is missing)"},
    };
    for (auto [language, text] : cases) {
        g_currentLang = language;
        EXPECT_EQ(SharpFontBoxText(SharpFontBoxState::Unavailable), text) << language;
    }
    g_currentLang = L"pt-br";
    EXPECT_EQ(SharpFontBoxText(SharpFontBoxState::Ready),
              L"Fonte nítida: ATIVA (criada a partir do seu jogo)");
    EXPECT_EQ(SharpFontBoxText(SharpFontBoxState::Play),
              L"Fonte nítida: jogue até aparecer um texto e reabra o launcher");
    g_currentLang = L"es";
    EXPECT_EQ(SharpFontBoxText(SharpFontBoxState::Setup),
              L"Fuente nítida (necesita una partida para prepararse)");
}

} // namespace
