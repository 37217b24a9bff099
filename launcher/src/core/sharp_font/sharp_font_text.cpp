// The four check box texts, in the three languages side by side.
#include "core/sharp_font/sharp_font_text.h"

#include "core/texts/language.h"

namespace {

// The order inside each text is English, Spanish, Portuguese. The fields are filled by position,
// so a swapped pair compiles and shows the wrong language.
constexpr LocalisedText kUnavailable = {
    L"Sharp font (unavailable: mods\\bundled is missing)",
    L"Fuente nítida (no disponible: falta mods\\bundled)",
    L"Fonte nítida (indisponível: falta mods\\bundled)",
};
constexpr LocalisedText kReady = {
    L"Sharp font: ON (built from your game)",
    L"Fuente nítida: ACTIVA (creada a partir de tu juego)",
    L"Fonte nítida: ATIVA (criada a partir do seu jogo)",
};
constexpr LocalisedText kPlay = {
    L"Sharp font: play until any text shows, then reopen the launcher",
    L"Fuente nítida: juega hasta que salga un texto y reabre el launcher",
    L"Fonte nítida: jogue até aparecer um texto e reabra o launcher",
};
constexpr LocalisedText kSetup = {
    L"Sharp font (needs one play session to set up)",
    L"Fuente nítida (necesita una partida para prepararse)",
    L"Fonte nítida (precisa de uma partida para ficar pronta)",
};

} // namespace

SharpFontBoxState ChooseSharpFontBoxState(bool packageInstalled, bool ticked, bool fontReady) {
    // The order of the tests sets the priority: a missing package wins over the tick, and the
    // dumps count only for a ticked box. Installed, not ticked and font ready therefore gives
    // Setup.
    if (!packageInstalled) return SharpFontBoxState::Unavailable;
    if (!ticked) return SharpFontBoxState::Setup;
    return fontReady ? SharpFontBoxState::Ready : SharpFontBoxState::Play;
}

std::wstring SharpFontBoxText(SharpFontBoxState state) {
    // There is no default label, so a compiler that checks switches over enums can report a state
    // added later without a text.
    switch (state) {
    case SharpFontBoxState::Unavailable:
        return L3(kUnavailable);
    case SharpFontBoxState::Ready:
        return L3(kReady);
    case SharpFontBoxState::Play:
        return L3(kPlay);
    case SharpFontBoxState::Setup:
        // Leaves the switch for the shared return below, which also gives a text for a value
        // outside the four states.
        break;
    }
    return L3(kSetup);
}
