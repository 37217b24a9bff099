// The generated programs keep the promises the comparison relies on: a seed
// names one program, every program returns, and its loads and stores stay
// inside the data area, aligned but for the unaligned-access kinds (and for the
// word reads of its jump tables in the image). Checked by running them on
// Unicorn.
#include "oracle_layout.h"
#include "psx_common/mips_encoding.h"
#include "program_set.h"
#include "unicorn_machine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

namespace oracle {
namespace {

constexpr uint64_t checked_programs = 300;

ProgramSet checked_set() {
    std::vector<uint64_t> seeds(checked_programs);
    std::iota(seeds.begin(), seeds.end(), 1);
    return generate_program_set(seeds, code_base);
}

TEST(ProgramGenerator, ASeedNamesOneProgram) {
    EXPECT_EQ(generate_program(77, code_base).words, generate_program(77, code_base).words);
    EXPECT_NE(generate_program(77, code_base).words, generate_program(78, code_base).words);
}

uint32_t image_word(const ProgramSet &set, uint32_t address) {
    const size_t i = address - set.load_base;
    return set.image[i] | set.image[i + 1] << 8 | set.image[i + 2] << 16 |
           static_cast<uint32_t>(set.image[i + 3]) << 24;
}

TEST(ProgramGenerator, ProgramsReturnAndTouchOnlyTheDataAreaAligned) {
    const ProgramSet set = checked_set();
    UnicornMachine machine;
    machine.load_code(set.load_base, set.image);
    std::string bad_access;
    // Switches both reach their cases and leave past their table's last case.
    size_t case_reads = 0, leaving_reads = 0;
    machine.observe_accesses([&](uint32_t address, uint32_t width, bool store) {
        const bool table_read = !store && width == 4 && address >= set.load_base &&
                                address + width <= set.load_base + set.image.size();
        if (table_read) ++(image_word(set, address) == return_address ? leaving_reads : case_reads);
        const bool inside =
            table_read || (address >= data_begin && address + width <= data_begin + data_size);
        if ((!inside || address % width != 0) && bad_access.empty())
            bad_access = std::to_string(address) + " width " + std::to_string(width);
    });
    for (const ProgramRecord &p : set.programs) {
        SCOPED_TRACE("seed " + std::to_string(p.seed));
        bad_access.clear();
        EXPECT_NO_THROW(machine.run(p.entry, initial_state(p.seed, p.base_register), 200000));
        EXPECT_EQ(bad_access, "");
    }
    EXPECT_GT(case_reads, 0u);
    EXPECT_GT(leaving_reads, 0u);
}

// Every kind the generator promises appears somewhere in a few hundred
// programs (a kind whose weight went to zero would go unnoticed otherwise).
TEST(ProgramGenerator, EveryKindAppears) {
    using namespace psx::mips;
    const ProgramSet set = checked_set();
    std::set<uint32_t> seen; // opcode << 8 | function (SPECIAL) or sub-opcode (REGIMM)
    bool jumps_through_a_table = false;
    for (size_t i = 0; i + 4 <= set.image.size(); i += 4) {
        const uint32_t word = set.image[i] | set.image[i + 1] << 8 | set.image[i + 2] << 16 |
                              static_cast<uint32_t>(set.image[i + 3]) << 24;
        const uint32_t op = word >> 26;
        const uint32_t sub = op == op_special ? (word & 63) : op == op_regimm ? ((word >> 16) & 31) : 0;
        seen.insert(op << 8 | sub);
        if (op == op_special && sub == fn_jr && (word >> 21 & 31) != ra) jumps_through_a_table = true;
    }
    const uint32_t expected[] = {
        fn_addu, fn_subu, fn_and,  fn_or, fn_xor,  fn_nor,   fn_slt, fn_sltu, fn_sll,  fn_srl,
        fn_sra,  fn_sllv, fn_srav, fn_jr, fn_mult, fn_multu, fn_div, fn_mfhi, fn_mflo,
    };
    for (uint32_t funct : expected)
        EXPECT_TRUE(seen.contains(op_special << 8 | funct)) << "SPECIAL function " << funct;
    EXPECT_TRUE(jumps_through_a_table) << "no JR through a register other than ra";
    EXPECT_TRUE(seen.contains(op_regimm << 8 | ri_bltz));
    EXPECT_TRUE(seen.contains(op_regimm << 8 | ri_bgez));
    for (uint32_t op : {op_j,    op_beq, op_bne,  op_blez, op_bgtz, op_addiu, op_slti, op_sltiu,
                        op_andi, op_ori, op_xori, op_lui,  op_lb,   op_lbu,   op_lh,   op_lhu,
                        op_lw,   op_sb,  op_sh,   op_sw,   op_lwl,  op_lwr,   op_swl,  op_swr})
        EXPECT_TRUE(seen.contains(op << 8)) << "opcode " << op;
}

} // namespace
} // namespace oracle
