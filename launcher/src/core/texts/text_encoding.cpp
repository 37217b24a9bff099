// UTF-8 encoding and decoding for both widths of wchar_t.
#include "core/texts/text_encoding.h"

#include <optional>

namespace {

// Converts between wide text and UTF-8 one code point at a time. Encoding joins surrogate pairs
// where wchar_t is 16 bits and replaces what UTF-8 cannot carry; decoding is all or nothing, so a
// single bad sequence discards the decoded text and the whole input is widened byte by byte
// instead.
constexpr char32_t kReplacement = 0xFFFD;
constexpr bool kUtf16 = sizeof(wchar_t) == 2;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

void AppendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For example U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendWide(std::wstring &out, char32_t c) {
    if (kUtf16 && c >= 0x10000) {
        // For example U+1F600 less 0x10000 is 0xF600; its upper bits, 0x3D, give 0xD83D and its
        // lower ten, 0x200, give 0xDE00.
        out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

// Bytes in a sequence that starts with `lead`; 0 for a byte no sequence starts with.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::wstring> DecodeStrictUtf8(std::string_view bytes) {
    // Indexed by sequence length, to refuse overlong forms: E0 80 80 has length 3 but decodes to
    // 0, below 0x800.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::wstring out;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = SequenceLength(lead);
        // A sequence cut off by the end of the input fails here, before the loop below could read
        // past it.
        if (length == 0 || bytes.size() - i < length) return std::nullopt;
        // The shift leaves the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07
        // for 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < kSmallest[length] || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
        AppendWide(out, c);
        i += length;
    }
    return out;
}

} // namespace

std::string EncodeUtf8(std::wstring_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (kUtf16 && c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (IsSurrogate(c) || c > 0x10FFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring WidenBytes(std::string_view bytes) {
    std::wstring out;
    // The step through unsigned char keeps bytes from 0x80 up positive; with a signed char, 0xE9
    // would otherwise widen to 0xFFE9 or beyond.
    for (char byte : bytes)
        out += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return out;
}

std::wstring DecodeUtf8OrBytes(std::string_view bytes) {
    if (std::optional<std::wstring> text = DecodeStrictUtf8(bytes)) return *text;
    return WidenBytes(bytes);
}
