// MIPS addresses and words as the project writes them: 0x and eight upper-case digits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace oracle {

inline std::string hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace oracle
