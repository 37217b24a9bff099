// The comparison of one program.
#include "oracle_comparison.h"

#include <algorithm>
#include <iterator>

namespace oracle {
namespace {

// Runs a program once on Unicorn and three times on the translated machine, all from one start
// state, and gathers the differences as text lines whose prefix tells which run they belong to.
// Final states are checked after each translated run, while host traces are compared only between
// the first run and the one without the PGXP table.
psx_host::Trace without_pgxp_hooks(const psx_host::Trace &trace) {
    psx_host::Trace kept;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(kept),
                 [](const psx_host::TraceEvent &event) { return event.kind != psx_host::EventKind::pgxp; });
    return kept;
}

// Adds what differs between the two final states, each line after the prefix.
void add_differences(std::vector<std::string> &into, const std::string &prefix, const MachineState &expected,
                     const MachineState &seen) {
    for (const std::string &line : describe_differences(expected, seen))
        into.push_back(prefix + line);
}

// The first event where the two traces part, or the one that only the longer has.
std::string first_difference(const psx_host::Trace &expected, const psx_host::Trace &seen) {
    // The traces must differ, since with equal ones both iterators would be at their end and *s
    // would be invalid. If five expected events match the first five of seven seen, e is at its
    // end and the sixth is reported as "event 5", counting from 0.
    const auto [e, s] = std::mismatch(expected.begin(), expected.end(), seen.begin(), seen.end());
    const std::string at = "event " + std::to_string(e - expected.begin()) + ": ";
    if (e == expected.end()) return at + psx_host::format_event(*s) + " is one too many";
    if (s == seen.end()) return at + psx_host::format_event(*e) + " is missing";
    return at + psx_host::format_event(*s) + " instead of " + psx_host::format_event(*e);
}

} // namespace

std::vector<std::string> compare_call(UnicornMachine &unicorn, TranslatedMachine &translated, uint32_t entry,
                                      const MachineState &start) {
    const MachineState expected = unicorn.run(entry, start, unicorn_instruction_limit);
    std::vector<std::string> differences;
    add_differences(differences, "", expected, translated.run(entry, start));
    const psx_host::Trace with_table = without_pgxp_hooks(translated.trace());
    add_differences(differences, "resumed after slice bails: ", expected,
                    translated.run(entry, start, bail_every));

    translated.set_pgxp_table(false);
    add_differences(differences, "without the PGXP table: ", expected, translated.run(entry, start));
    if (translated.trace() != with_table)
        differences.push_back("without the PGXP table the host saw " +
                              first_difference(with_table, translated.trace()));
    translated.set_pgxp_table(true);
    return differences;
}

std::vector<std::string> compare_program(UnicornMachine &unicorn, TranslatedMachine &translated,
                                         const ProgramRecord &program) {
    return compare_call(unicorn, translated, program.entry,
                        initial_state(program.seed, program.base_register));
}

} // namespace oracle
