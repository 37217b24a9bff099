// MIPS I instruction words built from their fields, for the tests and the oracle's program generator: the
// opcode and function numbers, the register names, the three encodings, and builders for the instructions
// tests write out, taking their operands in assembly order so that a test reads like assembly.
#pragma once

#include <cstdint>
#include <vector>

namespace psx::mips {

enum Opcode : uint32_t {
    op_special = 0x00,
    op_regimm = 0x01,
    op_j = 0x02,
    op_jal = 0x03,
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
    fn_jalr = 0x09,
    fn_syscall = 0x0C,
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

enum Reg : uint32_t {
    zero = 0,
    at = 1,
    v0 = 2,
    v1 = 3,
    a0 = 4,
    a1 = 5,
    a2 = 6,
    a3 = 7,
    t0 = 8,
    t1 = 9,
    t2 = 10,
    s0 = 16,
    s1 = 17,
    sp = 29,
    ra = 31
};

constexpr uint32_t r_type(uint32_t funct, uint32_t rs, uint32_t rt, uint32_t rd, uint32_t sa = 0) {
    return (rs & 31) << 21 | (rt & 31) << 16 | (rd & 31) << 11 | (sa & 31) << 6 | (funct & 63);
}

constexpr uint32_t i_type(uint32_t op, uint32_t rs, uint32_t rt, uint32_t imm) {
    return (op & 63) << 26 | (rs & 31) << 21 | (rt & 31) << 16 | (imm & 0xFFFF);
}

// J or JAL to an absolute address inside the 256 MiB region of its delay slot.
constexpr uint32_t j_type(uint32_t op, uint32_t target) {
    return (op & 63) << 26 | ((target >> 2) & 0x03FFFFFF);
}

// Offset field of a branch at `from` that lands on `to`: counted in instructions from the delay slot, as
// the hardware does.
constexpr uint32_t branch_offset(uint32_t from, uint32_t to) {
    return ((to - (from + 4)) >> 2) & 0xFFFF;
}

constexpr uint32_t nop = 0;
constexpr uint32_t syscall = r_type(fn_syscall, 0, 0, 0);

constexpr uint32_t addu(uint32_t rd, uint32_t rs, uint32_t rt) {
    return r_type(fn_addu, rs, rt, rd);
}
constexpr uint32_t addiu(uint32_t rt, uint32_t rs, int32_t imm) {
    return i_type(op_addiu, rs, rt, uint32_t(imm));
}
constexpr uint32_t sltiu(uint32_t rt, uint32_t rs, int32_t imm) {
    return i_type(op_sltiu, rs, rt, uint32_t(imm));
}
constexpr uint32_t sltu(uint32_t rd, uint32_t rs, uint32_t rt) {
    return r_type(fn_sltu, rs, rt, rd);
}
constexpr uint32_t or_(uint32_t rd, uint32_t rs, uint32_t rt) {
    return r_type(fn_or, rs, rt, rd);
}
constexpr uint32_t andi(uint32_t rt, uint32_t rs, uint32_t imm) {
    return i_type(op_andi, rs, rt, imm);
}
constexpr uint32_t ori(uint32_t rt, uint32_t rs, uint32_t imm) {
    return i_type(op_ori, rs, rt, imm);
}
constexpr uint32_t sll(uint32_t rd, uint32_t rt, uint32_t sa) {
    return r_type(fn_sll, 0, rt, rd, sa);
}
constexpr uint32_t lui(uint32_t rt, uint32_t imm) {
    return i_type(op_lui, 0, rt, imm);
}
constexpr uint32_t lw(uint32_t rt, int32_t offset, uint32_t base) {
    return i_type(op_lw, base, rt, uint32_t(offset));
}
constexpr uint32_t lbu(uint32_t rt, int32_t offset, uint32_t base) {
    return i_type(op_lbu, base, rt, uint32_t(offset));
}
constexpr uint32_t sw(uint32_t rt, int32_t offset, uint32_t base) {
    return i_type(op_sw, base, rt, uint32_t(offset));
}
constexpr uint32_t lwl(uint32_t rt, int32_t offset, uint32_t base) {
    return i_type(op_lwl, base, rt, uint32_t(offset));
}
constexpr uint32_t swr(uint32_t rt, int32_t offset, uint32_t base) {
    return i_type(op_swr, base, rt, uint32_t(offset));
}
constexpr uint32_t mult(uint32_t rs, uint32_t rt) {
    return r_type(fn_mult, rs, rt, 0);
}
constexpr uint32_t jr(uint32_t rs) {
    return r_type(fn_jr, rs, 0, 0);
}
constexpr uint32_t jalr(uint32_t rd, uint32_t rs) {
    return r_type(fn_jalr, rs, 0, rd);
}
constexpr uint32_t j(uint32_t target) {
    return j_type(op_j, target);
}
constexpr uint32_t jal(uint32_t target) {
    return j_type(op_jal, target);
}
// A branch standing at `from` to `to`.
constexpr uint32_t beq(uint32_t rs, uint32_t rt, uint32_t from, uint32_t to) {
    return i_type(op_beq, rs, rt, branch_offset(from, to));
}
constexpr uint32_t bne(uint32_t rs, uint32_t rt, uint32_t from, uint32_t to) {
    return i_type(op_bne, rs, rt, branch_offset(from, to));
}
constexpr uint32_t blez(uint32_t rs, uint32_t from, uint32_t to) {
    return i_type(op_blez, rs, 0, branch_offset(from, to));
}
constexpr uint32_t bgez(uint32_t rs, uint32_t from, uint32_t to) {
    return i_type(op_regimm, rs, ri_bgez, branch_offset(from, to));
}

// Little-endian image bytes of a word list.
inline std::vector<uint8_t> image_of(const std::vector<uint32_t> &list) {
    std::vector<uint8_t> bytes;
    for (uint32_t w : list)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(w >> shift));
    return bytes;
}

} // namespace psx::mips
