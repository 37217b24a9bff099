// The command line of psx_host_run, parsed into plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "psx_host/slots.h"

namespace psx_host {

// A command line that cannot be run; the message says which argument and why.
class CliError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct RegisterSetting {
    unsigned index;
    std::uint32_t value;
};

struct WordSetting {
    std::uint32_t address;
    std::uint32_t value;
};

struct CliOptions {
    std::string module;
    std::optional<std::uint32_t> base;
    std::optional<std::uint32_t> end;
    std::optional<std::string> entry; // a func_ name or an address; the lowest function otherwise
    std::vector<RegisterSetting> registers;
    std::vector<WordSetting> words;
    std::optional<std::uint32_t> stop;
    std::size_t steps = 10000;
    std::vector<Slot> null_slots;
};

extern const char *const cli_usage;

// The arguments after the program name.
CliOptions parse_cli_options(std::span<const std::string_view> arguments);

} // namespace psx_host
