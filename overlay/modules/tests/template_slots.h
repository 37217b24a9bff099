// Slot numbers of the template fixture overlay (templates.S): function n starts at base + 0x40 * n.
#pragma once

#include <cstdint>

namespace psx_modules_test {

inline constexpr std::uint32_t kTemplateBase = PSX_TEMPLATES_BASE; // the manifest's, as the build read it

// Each number is a position in the fixture image, so renumbering a slot without moving its
// function silently selects other instructions.
enum TemplateSlot : std::uint32_t {
    slot_addu = 0,
    slot_subu = 1,
    slot_and = 2,
    slot_or = 3,
    slot_xor = 4,
    slot_nor = 5,
    slot_slt = 6,
    slot_sltu = 7,
    slot_addiu = 8,
    slot_slti = 9,
    slot_sltiu = 10,
    slot_andi = 11,
    slot_ori = 12,
    slot_xori = 13,
    slot_lui = 14,
    slot_sll = 15,
    slot_srl = 16,
    slot_sra = 17,
    slot_sllv = 18,
    slot_srav = 19,
    slot_addu_onto_source = 20,
    slot_lb = 21,
    slot_lbu = 22,
    slot_lh = 23,
    slot_lhu = 24,
    slot_lw_back = 25,
    slot_lw_onto_base = 26,
    slot_sb = 27,
    slot_sh = 28,
    slot_sw_back = 29,
    slot_sw_zero = 30,
    slot_beq = 31,
    slot_bne = 32,
    slot_blez = 33,
    slot_bgtz = 34,
    slot_bltz = 35,
    slot_bgez = 36,
    slot_bne_slot_writes_operand = 37,
    slot_count_down = 38,
    slot_fall_into_target = 39,
    slot_jump_over = 40,
    // The JAL sits at offset 0xC, which puts its delay slot at 0x10, in the next 16-byte block.
    slot_call_slot_on_line = 41,
    slot_jalr_onto_source = 42,
    slot_jr_slot_writes_target = 43,
    slot_jr_slot_stores = 44,
    slot_mult = 45,
    slot_multu = 46,
    slot_div = 47,
    slot_mfhi = 48,
    slot_mflo = 49,
    slot_mult_square = 50,
    slot_nop = 51,
    slot_load_then_use = 52,
    slot_branch_out = 53,
    slot_secondary_in_loop = 54,
    slot_call_alone = 55,
    slot_jalr_other_link = 56,
    slot_lwl_alone = 57,
    slot_lwr_alone = 58,
    slot_swl_alone = 59,
    slot_swr_alone = 60,
    slot_ctc2_alone = 61,
    // Takes the value 62 from the enumerator before it, so the highest slot must stay last.
    template_slot_count
};

// The 0x40 stride leaves room for 16 instruction words per function; slot 41 gives 0x80180000 +
// 0xA40 = 0x80180A40.
constexpr std::uint32_t slot_address(TemplateSlot slot) {
    return kTemplateBase + 0x40 * slot;
}

} // namespace psx_modules_test
