// Parsing the command line of psx_host_run.
#include "cli_options.h"

#include "psx_host/export_names.h"

namespace psx_host {

// Turns the arguments of psx_host_run into a CliOptions, or throws a CliError that says what is
// wrong. parse_cli_options walks the list once: an argument without leading dashes is the module,
// and any other is an option that takes the next argument as its value. The helpers number and
// assignment convert numeric values, while an entry stays text until run_entry resolves it against
// the loaded module.
const char *const cli_usage =
    "usage: psx_host_run <module> [options]\n"
    "  --base ADDR         load base (otherwise from the module name, or its lowest function)\n"
    "  --end ADDR          end of the addresses the module holds (exclusive)\n"
    "  --entry FUNC|ADDR   where to start: a func_ name or an address (the lowest function otherwise)\n"
    "  --reg N=VALUE       set general register N (0-31) before the run; sp starts at 0x801FFF00\n"
    "  --word ADDR=VALUE   store a word in emulated RAM before the run\n"
    "  --stop ADDR         end the run when next_pc reaches ADDR (register 31 at the start otherwise)\n"
    "  --steps N           end the run after N steps (10000 otherwise)\n"
    "  --null SLOT         leave a callback-table slot empty\n";

namespace {

std::uint32_t number(std::string_view option, std::string_view text) {
    if (auto value = parse_u32(text)) return *value;
    throw CliError(std::string(option) + ": \"" + std::string(text) + "\" is not a 32-bit number");
}

// Splits at the first equals sign, so "4=0x10" gives {4, 16}. An empty side or a second sign is
// left for number to reject.
std::pair<std::uint32_t, std::uint32_t> assignment(std::string_view option, std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        throw CliError(std::string(option) + ": \"" + std::string(text) + "\" is not of the form X=VALUE");
    return {number(option, text.substr(0, equals)), number(option, text.substr(equals + 1))};
}

} // namespace

CliOptions parse_cli_options(std::span<const std::string_view> arguments) {
    CliOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--")) {
            if (!options.module.empty())
                throw CliError("only one module can be given: \"" + std::string(argument) + "\"");
            options.module = argument;
            continue;
        }
        // Checked before the option's name is looked at, so even an unknown option in last place
        // is reported as lacking a value.
        if (i + 1 == arguments.size()) throw CliError(std::string(argument) + " needs a value");
        // Advancing i here keeps the loop from reading the value as an argument of its own; a
        // value may therefore begin with dashes.
        const std::string_view value = arguments[++i];
        if (argument == "--base")
            options.base = number(argument, value);
        else if (argument == "--end")
            options.end = number(argument, value);
        else if (argument == "--entry")
            options.entry = std::string(value);
        else if (argument == "--stop")
            options.stop = number(argument, value);
        else if (argument == "--steps")
            options.steps = number(argument, value);
        else if (argument == "--reg") {
            const auto [index, register_value] = assignment(argument, value);
            // The index is unsigned, so this one comparison keeps it within the 32 entries of gpr
            // that run_cli writes to.
            if (index > 31) throw CliError("--reg: there is no general register " + std::to_string(index));
            options.registers.push_back({index, register_value});
        } else if (argument == "--word") {
            const auto [address, word] = assignment(argument, value);
            options.words.push_back({address, word});
        } else if (argument == "--null") {
            const auto slot = slot_by_name(value);
            if (!slot) throw CliError("--null: there is no slot named \"" + std::string(value) + "\"");
            options.null_slots.push_back(*slot);
        } else {
            throw CliError("unknown option " + std::string(argument));
        }
    }
    // Tested after the loop because the module may stand before, between or after the options.
    if (options.module.empty()) throw CliError("no module given");
    return options;
}

} // namespace psx_host
