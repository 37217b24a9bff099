// The settings files are one byte per character: these convert between such
// bytes and the launcher's wide strings, and read leading decimal numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Each byte becomes the character of the same number (0 to 255).
std::wstring WidenBytes(std::string_view bytes);

// Each character up to 255 becomes one byte; a larger one, which no file read
// through WidenBytes can hold, becomes '?'.
std::string NarrowToBytes(std::wstring_view text);

// The leading decimal integer of text, as the C library's wide-to-integer
// conversion reads it: leading white space and one sign are taken, reading
// stops at the first non-digit, no digits give 0. Values beyond the int32
// range saturate.
int32_t LeadingDecimal(std::wstring_view text);
