// The text of the main window's sharp-font check box, by the state of the
// HD-texture package, the box and the texture dumps.
#pragma once

#include <string>

enum class SharpFontBoxState { Unavailable, Ready, Play, Setup };

// Unavailable without the package (the box is then disabled); otherwise
// Ready or Play when ticked, depending on the dumps, and Setup when not.
SharpFontBoxState ChooseSharpFontBoxState(bool packageInstalled, bool ticked, bool fontReady);

// The box's text for a state in the current language.
std::wstring SharpFontBoxText(SharpFontBoxState state);
