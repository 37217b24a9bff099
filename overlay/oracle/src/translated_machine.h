// Our side of the oracle: a translated module of generated or compiled
// programs, run by the reference host from a given state until the function
// called returns, through the calls and returns between its functions.
#pragma once

#include "machine_state.h"

#include "psx_host/trace.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace psx_host {
class Host;
class Module;
} // namespace psx_host

namespace oracle {

// How the host's callback table is filled for the module.
enum class HostSlots {
    // Every slot recorded and answered by the host, timed loads granting a
    // load-delay credit: the fullest path through the layer.
    recording,
    // Every slot null but check_interrupts_at, which a runtime must supply:
    // the leanest path, for timing.
    optional_null,
};

class TranslatedMachine {
  public:
    // Loads the module at `load_base` into a new reference host (only one
    // host may exist at a time) and initialises it with its table.
    TranslatedMachine(const std::filesystem::path &module, uint32_t load_base,
                      HostSlots slots = HostSlots::recording);
    ~TranslatedMachine();
    TranslatedMachine(const TranslatedMachine &) = delete;
    TranslatedMachine &operator=(const TranslatedMachine &) = delete;

    // Places the overlay image in the host's RAM, where the game has it while
    // the module runs: the programs read their jump tables from there.
    void load_code(uint32_t address, std::span<const uint8_t> image);

    // Sets registers, HI, LO and the data area from `start`, calls the
    // function at `entry` and follows next_pc, as the game runtime's
    // dispatcher does, until it reaches return_address. With `bail_every`
    // n > 0 (recording table only), every n-th block prologue's slice_block
    // answers non-zero and the host resumes the function at that block, so
    // the run passes through the resume switch again and again. Throws
    // std::runtime_error when the run ends any other way or the program
    // touched memory outside RAM.
    MachineState run(uint32_t entry, const MachineState &start, uint32_t bail_every = 0);

    // With the PGXP table taken away, no hook is a host call any more and the module may take the steps
    // between two host calls at once; everything else the host sees must stay the same.
    void set_pgxp_table(bool present);

    // Everything the host saw during the latest run.
    const psx_host::Trace &trace() const;

  private:
    std::unique_ptr<psx_host::Host> host_;
    const psx_host::Module *module_ = nullptr;
};

} // namespace oracle
