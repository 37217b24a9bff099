// Function export names, the module name's load base, and u32 text.
#include "psx_host/export_names.h"

#include <charconv>
#include <cstdio>

namespace psx_host {
namespace {

// Exactly eight hex digits; upper-case only when asked.
std::optional<std::uint32_t> eight_hex_digits(std::string_view text, bool upper_only) {
    if (text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (!upper_only && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Eight digits of four bits fill the 32 bits exactly, so no digit is shifted out.
        value = value << 4 | digit;
    }
    return value;
}

// Folds ASCII capitals in text alone, so prefix must be given in lower case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

// Accepts the spelling function_name prints: "func_8001A2B0" gives 0x8001A2B0, while
// "func_8001a2b0" or a name with a suffix after the digits gives nullopt.
std::optional<std::uint32_t> function_address_from_name(std::string_view name) {
    constexpr std::string_view prefix = "func_";
    if (!name.starts_with(prefix)) return std::nullopt;
    return eight_hex_digits(name.substr(prefix.size()), true);
}

std::string function_name(std::uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "func_%08X", address);
    return text;
}

std::optional<std::uint32_t> load_base_from_module_name(std::string_view name) {
    // ".00100000_XXXXXXXX.dll" and then, optionally, the linker's ".tmp.????????.dll".
    if (name.size() < 22 || name[0] != '.' || name[9] != '_') return std::nullopt;
    const auto base = eight_hex_digits(name.substr(1, 8), true);
    // A base above 24 bits would collide with the segment bits added at the end. For example,
    // ".00100000_" gives 0x00100000 and the result 0x80100000. The second number is checked for
    // form and then dropped.
    if (!base || *base > 0x00FFFFFF || !eight_hex_digits(name.substr(10, 8), false)) return std::nullopt;
    if (!starts_with_ignoring_case(name.substr(18), ".dll")) return std::nullopt;
    // 22 is the dot, eight digits, underscore, eight digits and ".dll". The optional tail of 17 is
    // ".tmp." (5), eight characters of any kind, and ".dll" (4).
    const std::string_view rest = name.substr(22);
    if (!rest.empty() && !(rest.size() == 17 && rest.starts_with(".tmp.") &&
                           starts_with_ignoring_case(rest.substr(13), ".dll")))
        return std::nullopt;
    return 0x80000000u | *base;
}

std::optional<std::uint32_t> parse_u32(std::string_view text) {
    int radix = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        radix = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, radix);
    // A bare "0x" is empty by now and fails. from_chars takes no sign or leading space for an
    // unsigned value, reports overflow through error, and stops early on text such as "12z", which
    // the end check catches.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace psx_host
