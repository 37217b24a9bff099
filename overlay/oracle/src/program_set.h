// A module's worth of generated programs: their image, one program every
// `stride` bytes from the load base (so the build knows the entries before
// the programs exist), and the list that tells the comparison where each one
// starts and how its machine is set up.
#pragma once

#include "program_generator.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

struct ProgramRecord {
    uint32_t entry = 0;
    uint64_t seed = 0; // the program's seed, which also seeds its initial state
    uint32_t base_register = 0;

    bool operator==(const ProgramRecord &) const = default;
};

struct ProgramSet {
    uint32_t load_base = 0;
    std::vector<uint8_t> image; // little-endian instruction words
    std::vector<ProgramRecord> programs;
};

// Room for one program; the words after its JR ra and delay slot up to the
// next entry are zero, and the translator leaves them out as alignment words.
constexpr uint32_t default_stride = 1024;

// Throws std::length_error when a program does not fit in its stride.
ProgramSet generate_program_set(std::span<const uint64_t> seeds, uint32_t load_base,
                                uint32_t stride = default_stride, const GeneratorOptions &options = {});

// One line per program: "<entry> <seed> <base register>", the entry as
// 0x and eight hex digits.
std::string format_program_list(std::span<const ProgramRecord> programs);
// Throws std::runtime_error naming the line that is not of that form.
std::vector<ProgramRecord> parse_program_list(std::string_view text);

} // namespace oracle
