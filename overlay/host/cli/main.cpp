// psx_host_run: loads one module into the reference host, runs a function of
// it and prints the trace of host calls and the final registers.
#include <cstdio>
#include <string>
#include <vector>

#include "cli_options.h"
#include "psx_host/dispatcher.h"
#include "psx_host/export_names.h"
#include "psx_host/host.h"

using namespace psx_host;

namespace {

// Runs one module from the command line and prints what happened. main parses the arguments and
// passes them to run_cli, which loads the module, sets up slots, registers and RAM, lets run_entry
// pick the start, and prints the results. The exit status is 0 when the run reached its stop
// address, 1 when it ended otherwise and 2 after an exception.
constexpr std::uint32_t initial_sp = 0x801FFF00;

RunResult run_entry(Host &host, const Module &module, const CliOptions &options) {
    RunOptions run_options;
    // Left empty, the stop is gpr[31] at the start, so --reg 31=VALUE moves it too.
    run_options.stop = options.stop;
    run_options.step_limit = options.steps;
    if (!options.entry) {
        if (module.functions().empty()) throw CliError("the module has no func_ export to run");
        return run(host, module.functions().front(), 0, run_options);
    }
    // A func_ name is tried first, then a plain number.
    auto address = function_address_from_name(*options.entry);
    if (!address) address = parse_u32(*options.entry);
    if (!address)
        throw CliError("--entry: \"" + *options.entry + "\" is neither a func_ name nor an address");
    if (const Function *function = module.function_at(*address)) return run(host, *function, 0, run_options);
    return run_from(host, *address, run_options);
}

void print_registers(const psx_cpu_context &ctx) {
    for (unsigned i = 0; i < 32; ++i)
        std::printf("r%02u=%08X%s", i, ctx.gpr[i], i % 8 == 7 ? "\n" : " ");
    std::printf("hi=%08X lo=%08X next_pc=%08X\n", ctx.hi, ctx.lo, ctx.next_pc);
}

int run_cli(const CliOptions &options) {
    Host host;
    Module &module = host.load(options.module, {options.base, options.end});
    // Must precede init, where the module copies the table.
    for (Slot slot : options.null_slots)
        host.set_null(slot);
    host.init(module);

    psx_cpu_context &ctx = host.context();
    // Set before the --reg values, so that --reg 29=VALUE can replace it; a register given twice
    // keeps its last value.
    ctx.gpr[29] = initial_sp;
    for (const RegisterSetting &setting : options.registers)
        ctx.gpr[setting.index] = setting.value;
    for (const WordSetting &setting : options.words) {
        if (!host.ram().write(setting.address, 4, setting.value)) {
            char text[64];
            std::snprintf(text, sizeof text, "--word: 0x%08X is outside emulated RAM", setting.address);
            throw CliError(text);
        }
    }

    const RunResult result = run_entry(host, module, options);
    // Flushed before printing, so that cycles handed over now still appear in the trace and the
    // total.
    host.flush(module);
    std::fputs(format_trace(host.trace()).c_str(), stdout);
    std::printf("end: %s, next_pc=0x%08X, result=0x%X, %zu steps, %llu cycles\n",
                std::string(run_end_name(result.end)).c_str(), result.next_pc, result.last_result,
                result.steps, static_cast<unsigned long long>(host.cycles_received()));
    print_registers(ctx);
    return result.end == RunEnd::stopped ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    try {
        return run_cli(parse_cli_options(arguments));
    } catch (const CliError &error) {
        // CliError needs its own handler ahead of std::exception, its base; only command-line
        // mistakes print the usage.
        std::fprintf(stderr, "psx_host_run: %s\n%s", error.what(), cli_usage);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "psx_host_run: %s\n", error.what());
    }
    return 2;
}
