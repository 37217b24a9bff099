// Wide text back to bytes, and leading decimal numbers.
#include "core/settings/byte_text.h"

#include <limits>

// Converts wide text to bytes one character at a time, and reads a leading integer that is clamped
// instead of overflowing.
std::string NarrowToBytes(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text)
        bytes.push_back(static_cast<unsigned>(c) <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

namespace {
bool IsCSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}
} // namespace

int32_t LeadingDecimal(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
    // The negative limit is one larger, 2147483648, so the lowest int32 value is read exactly.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        // Clamping after each digit keeps the next multiplication by ten far inside int64, however
        // long the run of digits.
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
