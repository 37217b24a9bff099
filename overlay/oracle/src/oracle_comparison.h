// One program, or one call of a compiled program's function, run on both
// machines from the same initial state.
#pragma once

#include "program_set.h"
#include "translated_machine.h"
#include "unicorn_machine.h"

#include <string>
#include <vector>

namespace oracle {

// Far more than any generated or compiled program runs; a run that needs
// more is a program that does not return.
constexpr uint64_t unicorn_instruction_limit = 2'000'000;

// Every third block prologue of the second translated run bails out to the
// host, which resumes the function at that block.
constexpr uint32_t bail_every = 3;

// What differs between Unicorn's final state and ours after a call of the
// function at `entry` from `start`, one line each; empty when every register,
// HI, LO and the data area agree. Ours is run three times: in one go, resumed
// after slice bail-outs, and in one go without the PGXP table. All three must
// agree with Unicorn, and the run without the table must show the host the
// same calls (cycle flushes with their counts among them) as the first, less
// its PGXP hooks. Throws std::runtime_error when a machine does not bring the
// program back to its caller.
std::vector<std::string> compare_call(UnicornMachine &unicorn, TranslatedMachine &translated, uint32_t entry,
                                      const MachineState &start);

// compare_call for a generated program, from the initial state of its seed.
std::vector<std::string> compare_program(UnicornMachine &unicorn, TranslatedMachine &translated,
                                         const ProgramRecord &program);

} // namespace oracle
