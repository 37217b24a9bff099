// Run speed of translated code: the loop-heavy fixture function under the
// reference host with the optional slots null, against Unicorn running the
// same MIPS code, timed side by side in one run and reported as a ratio; and
// the same translated code under a bare host, to tell the code's own speed
// from the reference host's recording.
//
//   bench_run_speed --module M.so --image M.bin [--rounds 7] [--calls 50]
//   bench_run_speed --module M.so --image M.bin --host-only N   (N calls, for callgrind)
//   bench_run_speed --module M.so --image M.bin --bare-only N   (the same under the bare host)
//   bench_run_speed --module M.so --image M.bin --count-only 1  (MIPS instructions per call)
#include "bare_machine.h"
#include "file_io.h"
#include "oracle_layout.h"
#include "translated_machine.h"
#include "unicorn_machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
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

} // namespace

int main(int argc, char **argv) {
    try {
        const oracle::MachineState start = fixture_state();
        oracle::TranslatedMachine host(option(argc, argv, "module"), oracle::code_base,
                                       oracle::HostSlots::optional_null);
        bench::BareMachine bare(option(argc, argv, "module"), oracle::code_base);
        if (const unsigned calls = std::stoul(option(argc, argv, "host-only", "0"))) {
            for (unsigned i = 0; i < calls; ++i)
                host.run(fixture_entry, start);
            return 0;
        }
        if (const unsigned calls = std::stoul(option(argc, argv, "bare-only", "0"))) {
            for (unsigned i = 0; i < calls; ++i)
                bare.run(fixture_entry, start);
            return 0;
        }

        oracle::UnicornMachine unicorn;
        unicorn.load_code(oracle::code_base, oracle::read_file(option(argc, argv, "image")));
        if (option(argc, argv, "count-only", "0") != "0") {
            std::printf("%llu\n",
                        static_cast<unsigned long long>(unicorn.count_instructions(fixture_entry, start, 0)));
            return 0;
        }
        const oracle::MachineState expected = unicorn.run(fixture_entry, start, 0);
        auto differences = oracle::describe_differences(expected, host.run(fixture_entry, start));
        for (const std::string &line : oracle::describe_differences(expected, bare.run(fixture_entry, start)))
            differences.push_back("bare host: " + line);
        if (!differences.empty()) {
            std::fprintf(stderr, "bench_run_speed: the machines disagree on the fixture:\n");
            for (const std::string &line : differences)
                std::fprintf(stderr, "  %s\n", line.c_str());
            return 1;
        }
        const uint64_t instructions = unicorn.count_instructions(fixture_entry, start, 0);

        const unsigned rounds = static_cast<unsigned>(std::stoul(option(argc, argv, "rounds", "7")));
        const unsigned calls = static_cast<unsigned>(std::stoul(option(argc, argv, "calls", "50")));
        std::vector<double> host_times, bare_times, unicorn_times;
        for (unsigned round = 0; round < rounds; ++round) {
            host_times.push_back(seconds_per_call(calls, [&] { host.run(fixture_entry, start); }));
            bare_times.push_back(seconds_per_call(calls, [&] { bare.run(fixture_entry, start); }));
            unicorn_times.push_back(seconds_per_call(calls, [&] { unicorn.run(fixture_entry, start, 0); }));
        }
        const double host_s = median(host_times), bare_s = median(bare_times),
                     unicorn_s = median(unicorn_times);
        std::printf("fixture: %llu MIPS instructions per call; %u rounds of %u calls each, medians:\n",
                    static_cast<unsigned long long>(instructions), rounds, calls);
        std::printf("  translated, reference host: %9.1f us per call, %7.1f M MIPS instructions/s\n",
                    host_s * 1e6, instructions / host_s / 1e6);
        std::printf("  translated, bare host:      %9.1f us per call, %7.1f M MIPS instructions/s\n",
                    bare_s * 1e6, instructions / bare_s / 1e6);
        std::printf("  Unicorn:                    %9.1f us per call, %7.1f M MIPS instructions/s\n",
                    unicorn_s * 1e6, instructions / unicorn_s / 1e6);
        std::printf(
            "  ratio: translated runs %.2f times as fast as Unicorn under the reference host, %.2f times"
            " under the bare host\n",
            unicorn_s / host_s, unicorn_s / bare_s);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_run_speed: %s\n", e.what());
        return 2;
    }
}
