// One program run on both machines from the same initial state.
#pragma once

#include "program_set.h"
#include "translated_machine.h"
#include "unicorn_machine.h"

#include <string>
#include <vector>

namespace oracle {

// Far more than any generated program runs; a run that needs more is a
// program that does not return.
constexpr uint64_t unicorn_instruction_limit = 2'000'000;

// What differs between Unicorn's final state and ours, one line each; empty
// when every register, HI, LO and the data area agree. Throws
// std::runtime_error when either machine does not bring the program back to
// its caller.
std::vector<std::string> compare_program(UnicornMachine &unicorn, TranslatedMachine &translated,
                                         const ProgramRecord &program);

} // namespace oracle
