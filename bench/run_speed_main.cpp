// Run speed of translated code: the loop-heavy fixture function under the
// reference host with the optional slots null and under a bare host, against
// Unicorn running the same MIPS code bare and with a counting code hook (the
// form an emulator with per-instruction cycle accounting takes), timed side by
// side in one run and reported as ratios. With --figures, the callgrind counts
// that callgrind_bench.sh wrote are printed beside each machine's time.
//
//   bench_run_speed --module M.so --image M.bin [--rounds 7] [--calls 50] [--figures F]
//   bench_run_speed --module M.so --image M.bin --only MACHINE --calls N   (for callgrind)
//   bench_run_speed --module M.so --image M.bin --count-only 1  (MIPS instructions per call)
// MACHINE is one of: host, bare, unicorn, unicorn-counting.
#include "bare_machine.h"
#include "file_io.h"
#include "oracle_layout.h"
#include "translated_machine.h"
#include "unicorn_machine.h"

#include <unicorn/unicorn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr uint32_t fixture_entry = oracle::code_base;
constexpr uint32_t sorted_words = 128;
constexpr uint32_t reg_a0 = 4, reg_a1 = 5;

std::string option(int argc, char **argv, const std::string &key, const std::string &fallback = {}) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == "--" + key) return argv[i + 1];
    if (fallback.empty()) throw std::runtime_error("missing --" + key);
    return fallback;
}

// Random words to sort at the start of the data area; a0 and a1 name them.
oracle::MachineState fixture_state() {
    oracle::MachineState state = oracle::initial_state(1, reg_a0);
    state.gpr[reg_a0] = oracle::data_begin;
    state.gpr[reg_a1] = sorted_words;
    return state;
}

// Seconds per call of `run`, over `calls` calls.
template <class Run> double seconds_per_call(unsigned calls, Run &&run) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned i = 0; i < calls; ++i)
        run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The four machines, in the order of the report; `key` names them on the
// command line and in the callgrind figures.
struct Machine {
    const char *key;
    std::string label;
    std::function<void()> run;
    std::vector<double> times;
};

// callgrind_bench.sh's figures: one line per machine, its key and its native
// instructions per MIPS instruction (for Unicorn split by where they run: its
// generated code, the rest of the library, the C library, the hook callback).
std::map<std::string, std::string> read_figures(const std::string &path) {
    std::map<std::string, std::string> figures;
    std::ifstream in(path);
    std::string key, rest;
    while (in >> key >> std::ws && std::getline(in, rest))
        figures[key] = rest;
    return figures;
}

// The Unicorn the bench measures, as its headers name it: the figures differ much between versions.
const std::string unicorn_name = "Unicorn " + std::to_string(UC_VERSION_MAJOR) + "." +
                                 std::to_string(UC_VERSION_MINOR) + "." + std::to_string(UC_VERSION_PATCH);

} // namespace

int main(int argc, char **argv) {
    try {
        const oracle::MachineState start = fixture_state();
        oracle::TranslatedMachine host(option(argc, argv, "module"), oracle::code_base,
                                       oracle::HostSlots::optional_null);
        bench::BareMachine bare(option(argc, argv, "module"), oracle::code_base);
        oracle::UnicornMachine unicorn, counting;
        for (oracle::UnicornMachine *machine : {&unicorn, &counting})
            machine->load_code(oracle::code_base, oracle::read_file(option(argc, argv, "image")));
        counting.count_every_instruction(true);
        std::vector<Machine> machines = {
            {"host", "translated, reference host", [&] { host.run(fixture_entry, start); }, {}},
            {"bare", "translated, bare host", [&] { bare.run(fixture_entry, start); }, {}},
            {"unicorn", unicorn_name, [&] { unicorn.run(fixture_entry, start, 0); }, {}},
            {"unicorn-counting",
             unicorn_name + ", counting hook",
             [&] { counting.run(fixture_entry, start, 0); },
             {}},
        };
        const unsigned calls = static_cast<unsigned>(std::stoul(option(argc, argv, "calls", "50")));

        const std::string only = option(argc, argv, "only", "-");
        if (only != "-") {
            const auto machine = std::find_if(machines.begin(), machines.end(),
                                              [&](const Machine &m) { return m.key == only; });
            if (machine == machines.end()) throw std::runtime_error("unknown machine " + only);
            for (unsigned i = 0; i < calls; ++i)
                machine->run();
            return 0;
        }
        if (option(argc, argv, "count-only", "0") != "0") {
            std::printf("%llu\n",
                        static_cast<unsigned long long>(unicorn.count_instructions(fixture_entry, start, 0)));
            return 0;
        }
        const oracle::MachineState expected = unicorn.run(fixture_entry, start, 0);
        std::vector<std::string> differences;
        for (const auto &[name, end] : {std::pair{"reference host", host.run(fixture_entry, start)},
                                        std::pair{"bare host", bare.run(fixture_entry, start)},
                                        std::pair{"counting Unicorn", counting.run(fixture_entry, start, 0)}})
            for (const std::string &line : oracle::describe_differences(expected, end))
                differences.push_back(std::string(name) + ": " + line);
        if (!differences.empty()) {
            std::fprintf(stderr, "bench_run_speed: the machines disagree on the fixture:\n");
            for (const std::string &line : differences)
                std::fprintf(stderr, "  %s\n", line.c_str());
            return 1;
        }
        const uint64_t instructions = unicorn.count_instructions(fixture_entry, start, 0);

        // The machines take turns, round after round, so that a change in the
        // machine's load touches them alike.
        const unsigned rounds = static_cast<unsigned>(std::stoul(option(argc, argv, "rounds", "7")));
        for (unsigned round = 0; round < rounds; ++round)
            for (Machine &machine : machines)
                machine.times.push_back(seconds_per_call(calls, machine.run));
        const std::string figures_path = option(argc, argv, "figures", "-");
        const auto figures =
            figures_path == "-" ? std::map<std::string, std::string>{} : read_figures(figures_path);

        std::printf("fixture: %llu MIPS instructions per call; %u rounds of %u calls each, medians:\n",
                    static_cast<unsigned long long>(instructions), rounds, calls);
        for (const Machine &machine : machines) {
            const double seconds = median(machine.times);
            const auto figure = figures.find(machine.key);
            std::printf("  %-32s %9.1f us per call, %7.1f M MIPS instructions/s%s%s\n",
                        (machine.label + ":").c_str(), seconds * 1e6, instructions / seconds / 1e6,
                        figure == figures.end() ? "" : "; callgrind: ",
                        figure == figures.end() ? "" : figure->second.c_str());
        }
        const double host_s = median(machines[0].times), bare_s = median(machines[1].times);
        for (const Machine &unicorn_row : {machines[2], machines[3]}) {
            const double unicorn_s = median(unicorn_row.times);
            std::printf(
                "  against %s: translated runs %.2f times as fast under the reference host, %.2f times"
                " under the bare host\n",
                unicorn_row.label.c_str(), unicorn_s / host_s, unicorn_s / bare_s);
        }
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_run_speed: %s\n", e.what());
        return 2;
    }
}
