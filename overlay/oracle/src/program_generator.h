// Random MIPS I functions for the semantic oracle: each seed gives one
// function that ends in JR ra, keeps its loads and stores inside the data area
// and terminates.
#pragma once

#include <cstdint>
#include <vector>

namespace oracle {

struct GeneratorOptions {
    // Instructions of the function's top-level body, before nesting and the
    // closing JR ra; the body gets a length drawn from this range.
    uint32_t min_length = 24;
    uint32_t max_length = 120;
};

struct GeneratedProgram {
    std::vector<uint32_t> words;
    // Holds data_pointer on entry and is never written by the program.
    uint32_t base_register = 0;
};

// What the programs are made of, so that they are valid R3000 code and mean
// the same on a MIPS32 emulator:
// - only MIPS I encodings the translator has templates for: no trapping
//   ADD/ADDI/SUB, no DIVU, SRLV, MTHI or MTLO;
// - no register is read or written by the instruction right after a load into
//   it (the R3000 load delay differs from MIPS32 interlocks), except by an LWL
//   or LWR into the same register, which merges with the loaded value on both;
// - no MULT/MULTU/DIV within two instructions after MFHI/MFLO;
// - every DIV is guarded by a branch that skips it when the divisor is zero;
// - loads and stores stay inside the data area, aligned for their width, apart
//   from LWL/LWR/SWL/SWR, which take any byte address there, alone or in pairs,
//   and the word read of a switch's jump table, which lies after the function;
// - branches and J stay inside the function; backward ones only close
//   counted loops, whose counter nothing else writes; a switch's JR reaches
//   its cases or, past its table's last case, the caller's return address;
// - no branch in a delay slot, no branch to a delay slot, no load or HI/LO
//   read in a delay slot; register 31 and the base register are never written.
// Now and then an ALU, shift, LUI, load or HI/LO move names register 0 as its
// destination, whose write must be dropped.
GeneratedProgram generate_program(uint64_t seed, uint32_t entry, const GeneratorOptions &options = {});

} // namespace oracle
