// Hexadecimal text of 32-bit values as every part of the project writes them: upper-case digits,
// "0x8010D048" in messages, written digit by digit because the translator prints several per MIPS
// instruction and the C library's formatting is far slower.
#pragma once

#include <cstdint>
#include <string>

namespace psx {

// Eight upper-case digits, leading zeros kept, written over the eight characters at `at`.
inline void write_hex_digits(char *at, uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 7; i >= 0; --i, value >>= 4)
        at[i] = kDigits[value & 15];
}

inline std::string hex_digits(uint32_t value) {
    std::string text(8, '0');
    write_hex_digits(text.data(), value);
    return text;
}

// "0x" and eight digits: "0x8010D048", "0x00000000".
inline std::string hex8(uint32_t value) {
    std::string text = "0x00000000";
    write_hex_digits(text.data() + 2, value);
    return text;
}

// "0x" and the digits without leading zeros ("0x0" for zero).
inline std::string hex_short(uint32_t value) {
    const std::string digits = hex_digits(value);
    const size_t first = digits.find_first_not_of('0');
    return "0x" + (first == std::string::npos ? std::string("0") : digits.substr(first));
}

} // namespace psx
