// The sharp-font check box: which state, and its text in the current language.
#include <gtest/gtest.h>

#include "core/sharp_font/sharp_font_text.h"
#include "core/texts/language.h"

namespace {

// The three flags are weighed in order. Without the package the box is unavailable, whatever the
// others say; without the tick it offers the setup, even when the dumps are ready; only with both
// do the dumps decide between Ready and Play.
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
    // On a failure the flags are printed as three digits in the order of the struct, so "110"
    // means installed, ticked and not ready.
    for (const Case &c : cases)
        EXPECT_EQ(ChooseSharpFontBoxState(c.installed, c.ticked, c.ready), c.state)
            << c.installed << c.ticked << c.ready;
}

// Every text of the box in every language; any other code picks English.
struct BoxTextCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    const wchar_t *language;
    SharpFontBoxState state;
    const wchar_t *text;
};
// Makes failure messages show the case's name instead of the bytes of a struct full of pointers.
void PrintTo(const BoxTextCase &c, std::ostream *out) {
    *out << c.name;
}

// The last two rows hold the fallback: codes are compared whole and in their own case, so neither
// "ES" nor "pt" picks a translation.
const BoxTextCase kBoxTextCases[] = {
    {"UnavailableEnglish", L"en", SharpFontBoxState::Unavailable,
     L"Sharp font (unavailable: mods\\bundled is missing)"},
    {"UnavailableSpanish", L"es", SharpFontBoxState::Unavailable,
     L"Fuente nítida (no disponible: falta mods\\bundled)"},
    {"UnavailablePortuguese", L"pt-br", SharpFontBoxState::Unavailable,
     L"Fonte nítida (indisponível: falta mods\\bundled)"},
    {"ReadyEnglish", L"en", SharpFontBoxState::Ready, L"Sharp font: ON (built from your game)"},
    {"ReadySpanish", L"es", SharpFontBoxState::Ready, L"Fuente nítida: ACTIVA (creada a partir de tu juego)"},
    {"ReadyPortuguese", L"pt-br", SharpFontBoxState::Ready,
     L"Fonte nítida: ATIVA (criada a partir do seu jogo)"},
    {"PlayEnglish", L"en", SharpFontBoxState::Play,
     L"Sharp font: play until any text shows, then reopen the launcher"},
    {"PlaySpanish", L"es", SharpFontBoxState::Play,
     L"Fuente nítida: juega hasta que salga un texto y reabre el launcher"},
    {"PlayPortuguese", L"pt-br", SharpFontBoxState::Play,
     L"Fonte nítida: jogue até aparecer um texto e reabra o launcher"},
    {"SetupEnglish", L"en", SharpFontBoxState::Setup, L"Sharp font (needs one play session to set up)"},
    {"SetupSpanish", L"es", SharpFontBoxState::Setup,
     L"Fuente nítida (necesita una partida para prepararse)"},
    {"SetupPortuguese", L"pt-br", SharpFontBoxState::Setup,
     L"Fonte nítida (precisa de uma partida para ficar pronta)"},
    {"UnavailableForUpperCaseES", L"ES", SharpFontBoxState::Unavailable,
     L"Sharp font (unavailable: mods\\bundled is missing)"},
    {"ReadyForPt", L"pt", SharpFontBoxState::Ready, L"Sharp font: ON (built from your game)"},
};

// Each case changes the global language, so it is set back to English for the tests that run
// afterwards in the same process.
class SharpFontBoxTexts : public testing::TestWithParam<BoxTextCase> {
  protected:
    void TearDown() override { g_currentLang = L"en"; }
};

TEST_P(SharpFontBoxTexts, FollowsStateAndLanguage) {
    // Set before the call, because SharpFontBoxText receives only the state and takes the language
    // from this global.
    g_currentLang = GetParam().language;
    EXPECT_EQ(SharpFontBoxText(GetParam().state), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Texts, SharpFontBoxTexts, testing::ValuesIn(kBoxTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
