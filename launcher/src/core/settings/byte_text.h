// The settings files are one byte per character (read with WidenBytes of
// text_encoding.h): the way back to bytes, and leading decimal numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Each character up to 255 becomes one byte; a larger one, which no file read
// one byte per character can hold, becomes '?'.
std::string NarrowToBytes(std::wstring_view text);

// The leading decimal integer of text, as the C library's wide-to-integer
// conversion reads it: leading white space and one sign are taken, reading
// stops at the first non-digit, no digits give 0. Values beyond the int32
// range saturate.
int32_t LeadingDecimal(std::wstring_view text);
