// The credits window's text: the project's legal notice and its credits, laid
// out as a fixed-width plain text whose lines all end with CR LF.
#pragma once

#include <string>
#include <string_view>

// The text in the language that `language` names: Spanish for "es",
// Brazilian Portuguese for "pt-br", English for any other code.
std::wstring GetCreditsText(std::wstring_view language);

// The widest line of the text.
inline constexpr size_t kCreditsLineWidth = 80;
