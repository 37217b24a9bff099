// The part of the CPU and memory that the oracle compares: the general
// registers, HI, LO and the data area.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace oracle {

struct MachineState {
    std::array<uint32_t, 32> gpr{};
    uint32_t hi = 0;
    uint32_t lo = 0;
    std::vector<uint8_t> data; // data_size bytes from data_begin
};

// Random registers (edge values among them), HI, LO and data bytes from the
// seed; register 0 is 0, ra holds return_address and the base register
// data_pointer.
MachineState initial_state(uint64_t seed, uint32_t base_register);

// The state in which a compiled program's function is called: random
// registers, HI and LO from the seed, but sp at stack_top and ra holding
// return_address; the data area holds `data` (the program's .data) from
// data_begin and zeros after it (its .bss and its stack). Throws
// std::length_error when `data` reaches stack_floor.
MachineState call_state(uint64_t seed, std::span<const uint8_t> data);

// One line per differing register and per differing data word (at most
// `max_memory_lines` of those, then a count); empty when the states agree.
std::vector<std::string> describe_differences(const MachineState &expected, const MachineState &actual,
                                              size_t max_memory_lines = 8);

} // namespace oracle
