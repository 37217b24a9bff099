// Builders for MIPS I instruction words, and the opcode and function numbers
// that the program generator draws from.
#pragma once

#include <cstdint>

namespace oracle::mips {

enum Opcode : uint32_t {
    op_special = 0x00,
    op_regimm = 0x01,
    op_j = 0x02,
    op_beq = 0x04,
    op_bne = 0x05,
    op_blez = 0x06,
    op_bgtz = 0x07,
    op_addiu = 0x09,
    op_slti = 0x0A,
    op_sltiu = 0x0B,
    op_andi = 0x0C,
    op_ori = 0x0D,
    op_xori = 0x0E,
    op_lui = 0x0F,
    op_lb = 0x20,
    op_lh = 0x21,
    op_lwl = 0x22,
    op_lw = 0x23,
    op_lbu = 0x24,
    op_lhu = 0x25,
    op_lwr = 0x26,
    op_sb = 0x28,
    op_sh = 0x29,
    op_swl = 0x2A,
    op_sw = 0x2B,
    op_swr = 0x2E,
};

enum Funct : uint32_t {
    fn_sll = 0x00,
    fn_srl = 0x02,
    fn_sra = 0x03,
    fn_sllv = 0x04,
    fn_srav = 0x07,
    fn_jr = 0x08,
    fn_mfhi = 0x10,
    fn_mflo = 0x12,
    fn_mult = 0x18,
    fn_multu = 0x19,
    fn_div = 0x1A,
    fn_addu = 0x21,
    fn_subu = 0x23,
    fn_and = 0x24,
    fn_or = 0x25,
    fn_xor = 0x26,
    fn_nor = 0x27,
    fn_slt = 0x2A,
    fn_sltu = 0x2B,
};

// The rt field of REGIMM picks the branch.
enum RegimmKind : uint32_t { ri_bltz = 0x00, ri_bgez = 0x01 };

constexpr uint32_t reg_ra = 31;

constexpr uint32_t r_type(uint32_t funct, uint32_t rs, uint32_t rt, uint32_t rd, uint32_t sa = 0) {
    return (rs & 31) << 21 | (rt & 31) << 16 | (rd & 31) << 11 | (sa & 31) << 6 | (funct & 63);
}

constexpr uint32_t i_type(uint32_t op, uint32_t rs, uint32_t rt, uint32_t imm) {
    return (op & 63) << 26 | (rs & 31) << 21 | (rt & 31) << 16 | (imm & 0xFFFF);
}

// J to an absolute address inside the 256 MiB region of its delay slot.
constexpr uint32_t j_type(uint32_t op, uint32_t target) {
    return (op & 63) << 26 | ((target >> 2) & 0x03FFFFFF);
}

// Offset field of a branch at `at` that lands on `target`.
constexpr uint32_t branch_offset(uint32_t at, uint32_t target) {
    return ((target - (at + 4)) >> 2) & 0xFFFF;
}

constexpr uint32_t jr(uint32_t rs) {
    return r_type(fn_jr, rs, 0, 0);
}
constexpr uint32_t nop = 0;

} // namespace oracle::mips
