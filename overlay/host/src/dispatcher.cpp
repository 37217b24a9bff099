// Following next_pc from function to function, and through the main program.
#include "psx_host/dispatcher.h"

namespace psx_host {
namespace {

// One object serves one run: the step count and the result build up in result_ and are copied out
// when the run ends.
class Dispatch {
  public:
    Dispatch(Host &host, const RunOptions &options)
        : host_(host), options_(options), stop_(options.stop.value_or(host.context().gpr[31])) {}

    // Calls the function, then goes wherever next_pc leads.
    RunResult from_call(const Function &function, std::uint32_t next_pc) {
        // The first function is not compared with stop_, so it runs even when next_pc equals the
        // stop address.
        if (!take_step()) return end(RunEnd::step_limit, next_pc);
        if (const auto ended = call(function, next_pc)) return *ended;
        return from_address(next_address_);
    }

    RunResult from_address(std::uint32_t address) {
        for (;;) {
            // Tested before a step is charged, so arriving here with the budget used up still
            // counts as stopped.
            if (address == stop_) return end(RunEnd::stopped, address);
            if (!take_step()) return end(RunEnd::step_limit, address);
            if (const Module *module = host_.module_holding(address)) {
                const Function *function = module->function_holding(address);
                if (!function) return end(RunEnd::no_function, address);
                if (const auto ended = call(*function, address)) return *ended;
                address = next_address_;
            } else {
                // Costs a step like a function call, so a main program that keeps leading back to
                // itself ends at the step limit.
                address = visit_main_program(address);
            }
        }
    }

  private:
    bool take_step() {
        if (result_.steps >= options_.step_limit) return false;
        ++result_.steps;
        return true;
    }

    RunResult end(RunEnd how, std::uint32_t next_pc) {
        result_.end = how;
        result_.next_pc = next_pc;
        return result_;
    }

    // Runs one function; an end of the run, or nothing and next_address_ set.
    std::optional<RunResult> call(const Function &function, std::uint32_t next_pc) {
        const CallResult called = host_.call(function, next_pc);
        result_.last_result = called.result;
        // Checked before the slice bail, so a bad entry wins if a call reports both.
        if (called.bad_entry) return end(RunEnd::bad_entry, called.next_pc);
        if (called.slice_bail_block) {
            if (!options_.resume_slice_bails) return end(RunEnd::slice_bail, *called.slice_bail_block);
            // Resuming continues at the block that bailed instead of the function's next_pc.
            next_address_ = *called.slice_bail_block;
            return std::nullopt;
        }
        next_address_ = called.next_pc;
        return std::nullopt;
    }

    std::uint32_t visit_main_program(std::uint32_t address) {
        const std::uint32_t ra = host_.context().gpr[31];
        host_.record(main_program_event(address, ra));
        // Without a handler the main program is treated as returning at once, to the address in
        // register 31.
        return options_.main_program ? options_.main_program(host_, address) : ra;
    }

    Host &host_;
    const RunOptions &options_;
    // Fixed at construction, because the translated code may overwrite register 31 during the run.
    const std::uint32_t stop_;
    RunResult result_;
    std::uint32_t next_address_ = 0;
};

} // namespace

std::string_view run_end_name(RunEnd end) {
    switch (end) {
    case RunEnd::stopped:
        return "stopped";
    case RunEnd::step_limit:
        return "step limit";
    case RunEnd::slice_bail:
        return "slice bail";
    case RunEnd::bad_entry:
        return "bad entry";
    case RunEnd::no_function:
        return "no function";
    }
    return "?";
}

// The Dispatch is a temporary, so its references to host and options need to last no longer than
// this call.
RunResult run(Host &host, const Function &function, std::uint32_t next_pc, const RunOptions &options) {
    return Dispatch(host, options).from_call(function, next_pc);
}

RunResult run_from(Host &host, std::uint32_t address, const RunOptions &options) {
    return Dispatch(host, options).from_address(address);
}

} // namespace psx_host
