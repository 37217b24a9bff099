// Function export names, the load base in a module name, and number text.
#include <gtest/gtest.h>

#include "psx_host/export_names.h"

namespace psx_host {
namespace {

// Exactly eight digits are required, no fewer and no more. Address 0 is a valid name, so a failed
// parse has to be an empty optional and not 0.
TEST(ExportNames, FunctionNamesAreFuncAndEightUpperCaseHexDigits) {
    const std::pair<const char *, std::optional<std::uint32_t>> cases[] = {
        {"func_8010D048", 0x8010D048},   {"func_00000000", 0},
        {"func_8010d048", std::nullopt}, // lower-case digits
        {"func_8010D04", std::nullopt},  {"func_8010D0481", std::nullopt},
        {"Func_8010D048", std::nullopt}, {"func_8010D04G", std::nullopt},
        {"overlay_abi", std::nullopt},   {"psx_alias_body_80100000", std::nullopt},
    };
    for (const auto &[name, address] : cases)
        EXPECT_EQ(function_address_from_name(name), address) << name;
    EXPECT_EQ(function_name(0x8010D048), "func_8010D048");
    // Padding to eight digits keeps a small address readable by function_address_from_name.
    EXPECT_EQ(function_name(0x0000ABCD), "func_0000ABCD");
}

// The first eight digits hold the base without its top byte, and 0x80 is put back: 00100000
// becomes 0x80100000. The extension may be in upper case. A temporary copy's name is accepted with
// an eight-character part after ".tmp.", but not with the five characters of "short".
TEST(ExportNames, LoadBaseComesFromTheModuleName) {
    const std::pair<const char *, std::optional<std::uint32_t>> cases[] = {
        {".00100000_7E57AB1E.dll", 0x80100000},
        {".0010D000_0123ABCD.dll.tmp.k3j4h5g6.dll", 0x8010D000},
        {".001C2000_FFFFFFFF.DLL", 0x801C2000},
        {".80100000_7E57AB1E.dll", std::nullopt}, // the top byte must be cleared
        {".0010d000_0123ABCD.dll", std::nullopt},
        {"00100000_7E57AB1E.dll", std::nullopt},
        {".00100000-7E57AB1E.dll", std::nullopt},
        {".00100000_7E57AB1.dll", std::nullopt},
        {".00100000_7E57AB1E.so", std::nullopt},
        {".00100000_7E57AB1E.dll.tmp.short.dll", std::nullopt},
        {".00100000_7E57AB1E.dllx", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[name, base] : cases)
        EXPECT_EQ(load_base_from_module_name(name), base) << name;
}

// The whole text must be a number, so trailing letters, a sign or a bare prefix are refused.
// 4294967295 is the largest value that fits, and one more is refused instead of wrapping to 0.
TEST(ExportNames, NumbersAreDecimalOrHexWithPrefix) {
    const std::pair<const char *, std::optional<std::uint32_t>> cases[] = {
        {"0x8010D048", 0x8010D048},
        {"0X1f", 0x1F},
        {"42", 42},
        {"4294967295", 0xFFFFFFFF},
        {"4294967296", std::nullopt},
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(parse_u32(text), value) << text;
}

} // namespace
} // namespace psx_host
