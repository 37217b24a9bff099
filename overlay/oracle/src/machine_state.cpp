// Initial states and the comparison report of the oracle.
#include "machine_state.h"

#include "oracle_layout.h"
#include "psx_common/hex_text.h"
#include "random_source.h"

#include <algorithm>
#include <stdexcept>

namespace oracle {
namespace {

constexpr uint32_t reg_sp = 29;

// Builds seeded start states and reports where two end states part. Registers, HI, LO and data
// bytes come from one random source in a fixed order, so adding or moving a draw changes what a
// seed produces. The report goes through registers first, then the data area as 32-bit words.
uint32_t register_value(RandomSource &rng) {
    const uint32_t roll = rng.below(10);
    if (roll < 4) return rng.word();
    if (roll < 6) return static_cast<uint32_t>(rng.between(-16, 16));
    if (roll < 8)
        return rng.pick<uint32_t>({0u, 1u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00007FFFu, 0x00008000u,
                                   0x0000FFFFu, 0xFFFF8000u});
    return rng.word() & 0xFFFF;
}

void compare_word(std::vector<std::string> &lines, const std::string &name, uint32_t expected,
                  uint32_t actual) {
    if (expected != actual)
        lines.push_back(name + ": unicorn " + psx::hex8(expected) + ", translated " + psx::hex8(actual));
}

// Little-endian: bytes 78 56 34 12 give 0x12345678. The top byte is cast first because it would
// otherwise be shifted as a signed int.
uint32_t data_word(const std::vector<uint8_t> &data, size_t offset) {
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 |
           static_cast<uint32_t>(data[offset + 3]) << 24;
}

// Registers 1 to 30, HI and LO drawn from rng, ra holding return_address, and the data area sized.
MachineState random_registers(RandomSource &rng) {
    MachineState state;
    for (uint32_t r = 1; r < 32; ++r)
        state.gpr[r] = register_value(rng);
    state.gpr[31] = return_address;
    state.hi = register_value(rng);
    state.lo = register_value(rng);
    state.data.resize(data_size);
    return state;
}

RandomSource state_source(uint64_t seed) {
    return RandomSource(seed ^ 0x5EEDC0DE5EEDC0DEull);
}

} // namespace

MachineState initial_state(uint64_t seed, uint32_t base_register) {
    RandomSource rng = state_source(seed);
    MachineState state = random_registers(rng);
    state.gpr[base_register] = data_pointer;
    for (uint8_t &byte : state.data)
        byte = static_cast<uint8_t>(rng.below(256));
    return state;
}

MachineState call_state(uint64_t seed, std::span<const uint8_t> data) {
    if (data.size() > stack_floor - data_begin)
        throw std::length_error("the program's data of " + std::to_string(data.size()) +
                                " bytes reaches its stack at " + psx::hex8(stack_floor));
    RandomSource rng = state_source(seed);
    MachineState state = random_registers(rng);
    state.gpr[reg_sp] = stack_top;
    std::copy(data.begin(), data.end(), state.data.begin());
    return state;
}

std::vector<std::string> describe_differences(const MachineState &expected, const MachineState &actual,
                                              size_t max_memory_lines) {
    std::vector<std::string> lines;
    for (uint32_t r = 0; r < 32; ++r)
        compare_word(lines, "r" + std::to_string(r), expected.gpr[r], actual.gpr[r]);
    compare_word(lines, "hi", expected.hi, actual.hi);
    compare_word(lines, "lo", expected.lo, actual.lo);
    if (expected.data.size() != actual.data.size()) {
        lines.push_back("data area sizes differ");
        return lines;
    }
    size_t differing = 0;
    for (size_t offset = 0; offset + 4 <= expected.data.size(); offset += 4) {
        const uint32_t want = data_word(expected.data, offset);
        const uint32_t got = data_word(actual.data, offset);
        if (want == got) continue;
        if (++differing <= max_memory_lines)
            compare_word(lines, "word at " + psx::hex8(data_begin + static_cast<uint32_t>(offset)), want,
                         got);
    }
    if (differing > max_memory_lines)
        lines.push_back(std::to_string(differing - max_memory_lines) + " more data words differ");
    return lines;
}

} // namespace oracle
