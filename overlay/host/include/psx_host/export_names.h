// The names under which modules export their translated functions and record
// their load base, read and written as plain strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace psx_host {

// "func_" and eight upper-case hex digits; nullopt for any other name.
std::optional<std::uint32_t> function_address_from_name(std::string_view name);
std::string function_name(std::uint32_t address);

// A module's export-directory name: a dot, the load base with its top byte
// cleared as eight upper-case hex digits, an underscore, eight hex digits of
// build identity, ".dll", then possibly the linker's temporary suffix
// (".tmp.", eight characters, ".dll"). Gives the base with its KSEG0 top byte
// (0x80) restored; nullopt when the name has another form.
std::optional<std::uint32_t> load_base_from_module_name(std::string_view name);

// "0x8010D048" (hex) or "42" (decimal); nullopt unless the whole text is one u32.
std::optional<std::uint32_t> parse_u32(std::string_view text);

} // namespace psx_host
