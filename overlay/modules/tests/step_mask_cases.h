// Which credits each instruction kind's step clears, one row or more per kind of the operation table,
// each on a template fixture function where no other instruction names the registers of the one the row
// is for. The module tests run the rows; a native test checks that every kind with a template has one.
#pragma once

#include "template_slots.h"

#include <cstdint>

namespace psx_modules_test {

constexpr std::uint32_t reg(unsigned r) {
    return 1u << r;
}
inline constexpr std::uint32_t kRa = reg(31);
inline constexpr std::uint32_t kV0 = reg(2), kV1 = reg(3), kA0 = reg(4), kA1 = reg(5);

struct MaskCase {
    TemplateSlot slot;
    std::uint32_t at;      // offset in the function of the instruction the row is for
    std::uint32_t cleared; // credits the whole function clears; the return (jr ra) names ra
};

inline constexpr MaskCase kMaskCases[] = {
    {slot_nop, 0, kRa}, // names register 0 only
    {slot_sll, 0, kV0 | kA1 | kRa},
    {slot_srl, 0, kV0 | kA1 | kRa},
    {slot_sra, 0, kV0 | kA1 | kRa},
    {slot_sllv, 0, kV0 | kA0 | kA1 | kRa},
    {slot_srav, 0, kV0 | kA0 | kA1 | kRa},
    {slot_jr_slot_stores, 0, kRa | kA0 | kA1}, // jr ra; its delay slot stores a1 at a0
    {slot_jr_slot_writes_target, 0, kA0},
    {slot_jalr_other_link, 0, kV0 | kV1}, // rs and rd
    {slot_jalr_onto_source, 0, kV0},
    {slot_mfhi, 0, kV0 | kRa},
    {slot_mflo, 0, kV0 | kRa},
    {slot_mult, 0, kA0 | kA1 | kRa},
    {slot_mult_square, 0, kA0 | kRa},
    {slot_multu, 0, kA0 | kA1 | kRa},
    {slot_div, 0, kA0 | kA1 | kRa},
    {slot_addu, 0, kV0 | kA0 | kA1 | kRa},
    {slot_subu, 0, kV0 | kA0 | kA1 | kRa},
    {slot_and, 0, kV0 | kA0 | kA1 | kRa},
    {slot_or, 0, kV0 | kA0 | kA1 | kRa},
    {slot_xor, 0, kV0 | kA0 | kA1 | kRa},
    {slot_nor, 0, kV0 | kA0 | kA1 | kRa},
    {slot_slt, 0, kV0 | kA0 | kA1 | kRa},
    {slot_sltu, 0, kV0 | kA0 | kA1 | kRa},
    // Each branch's delay slot writes v0, then v1 and the return on either path.
    {slot_bltz, 0, kA0 | kV0 | kV1 | kRa},
    {slot_bgez, 0, kA0 | kV0 | kV1 | kRa}, // its rt field (1) is a sub-opcode, not register 1
    {slot_jump_over, 0, kRa},              // J names nothing
    {slot_call_alone, 0, kRa},
    {slot_call_slot_on_line, 0xC, kV0 | kRa}, // JAL names ra, its delay slot v0 and ra
    {slot_beq, 0, kA0 | kA1 | kV0 | kV1 | kRa},
    {slot_bne, 0, kA0 | kA1 | kV0 | kV1 | kRa},
    {slot_blez, 0, kA0 | kV0 | kV1 | kRa}, // only rs
    {slot_bgtz, 0, kA0 | kV0 | kV1 | kRa},
    {slot_addiu, 0, kV0 | kA0 | kRa},
    {slot_slti, 0, kV0 | kA0 | kRa},
    {slot_sltiu, 0, kV0 | kA0 | kRa},
    {slot_andi, 0, kV0 | kA0 | kRa},
    {slot_ori, 0, kV0 | kA0 | kRa},
    {slot_xori, 0, kV0 | kA0 | kRa},
    {slot_lui, 0, kV0 | kRa}, // names only its target
    {slot_lb, 0, kRa},        // a load has no step
    {slot_lh, 0, kRa},
    {slot_lw_back, 0, kRa},
    {slot_lbu, 0, kRa},
    {slot_lhu, 0, kRa},
    {slot_sb, 0, kA0 | kA1 | kRa}, // base and value
    {slot_sh, 0, kA0 | kA1 | kRa},
    {slot_sw_back, 0, kA0 | kA1 | kRa},
    {slot_sw_zero, 0, kA0 | kRa},
    {slot_lwl_alone, 0, 0}, // an unaligned load has no step either
    {slot_lwr_alone, 0, 0},
    {slot_swl_alone, 0, kA0 | kA1},
    {slot_swr_alone, 0, kA0 | kA1},
    {slot_ctc2_alone, 0, 0}, // its step's mask is 0
};

} // namespace psx_modules_test
