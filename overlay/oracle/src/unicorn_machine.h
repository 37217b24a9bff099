// The independent side of the oracle: a MIPS32 CPU emulated by Unicorn, with
// RAM where our host has it, running one function until it returns.
#pragma once

#include "machine_state.h"

#include <cstdint>
#include <functional>
#include <span>

struct uc_struct;

namespace oracle {

class UnicornMachine {
  public:
    UnicornMachine();
    ~UnicornMachine();
    UnicornMachine(const UnicornMachine &) = delete;
    UnicornMachine &operator=(const UnicornMachine &) = delete;

    // Copies a little-endian code image into RAM at `address`.
    void load_code(uint32_t address, std::span<const uint8_t> image);

    // Sets registers, HI, LO and the data area from `start`, runs from
    // `entry` until execution reaches return_address and reads the state
    // back. Throws std::runtime_error when the emulator fails or stops
    // anywhere else (a limit of `max_instructions`, 0 for none, was hit).
    MachineState run(uint32_t entry, const MachineState &start, uint64_t max_instructions);

    // How many instructions a run from `entry` executes until it returns
    // (counted by a hook, so not to be timed).
    uint64_t count_instructions(uint32_t entry, const MachineState &start, uint64_t max_instructions);

    // While on, a code hook counts every instruction the machine runs (the
    // form a JIT with per-instruction accounting takes); counted() reads it.
    void count_every_instruction(bool on);
    uint64_t counted() const { return counted_; }

    // Called for every data load and store while the machine runs (slows
    // Unicorn down; for checking programs, not for timing them).
    using AccessObserver = std::function<void(uint32_t address, uint32_t width, bool store)>;
    void observe_accesses(AccessObserver observer);

  private:
    uc_struct *uc_;
    AccessObserver observer_;
    size_t hook_ = 0;
    bool hooked_ = false;
    uint64_t counted_ = 0;
    size_t count_hook_ = 0;
    bool counting_ = false;
};

} // namespace oracle
