// The host's dispatcher: runs translated functions and follows next_pc after
// every return, to the loaded module that holds the address or, for any other
// address, to the main program, which the host stands in for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "psx_host/host.h"

namespace psx_host {

enum class RunEnd : std::uint8_t {
    stopped,     // next_pc reached the stop address
    step_limit,  // the step limit was used up; next_pc is where the run would go on
    slice_bail,  // slice_block answered non-zero; next_pc is the block to resume
    bad_entry,   // a function reported a bad entry; next_pc is the address it refused
    no_function, // a module holds next_pc but none of its functions starts at or below it
};

std::string_view run_end_name(RunEnd end);

struct RunOptions {
    // Where the run ends; the context's gpr[31] at the start of the run otherwise.
    std::optional<std::uint32_t> stop;
    // Each function call and each visit of the main program is one step.
    std::size_t step_limit = 10000;
    // Resume a function at once at the block that slice_block held back,
    // instead of ending the run there.
    bool resume_slice_bails = false;
    // Stands in for the main program at an address no module holds, after the
    // host has recorded the visit; answers where execution goes on. The
    // default returns to the caller: the context's gpr[31].
    std::function<std::uint32_t(Host &host, std::uint32_t address)> main_program;
};

struct RunResult {
    RunEnd end = RunEnd::stopped;
    std::uint32_t next_pc = 0;
    std::uint32_t last_result = 0; // the result of the last function called
    std::size_t steps = 0;
};

// Calls `function` with next_pc (0 to enter at its start, or a resume
// address), then follows next_pc.
RunResult run(Host &host, const Function &function, std::uint32_t next_pc, const RunOptions &options = {});
// Goes to `address` the way it follows next_pc after a return: the function
// holding it is called with next_pc = address, which is a normal entry when
// the address is the function's own.
RunResult run_from(Host &host, std::uint32_t address, const RunOptions &options = {});

} // namespace psx_host
