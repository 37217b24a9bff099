// Encoders for the MIPS I words the tests build small overlays from, so a test reads like assembly.
#pragma once

#include <cstdint>
#include <vector>

namespace psx::translator::words {

enum Reg : unsigned {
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

constexpr uint32_t r_type(unsigned rs, unsigned rt, unsigned rd, unsigned sa, unsigned function) {
    return rs << 21 | rt << 16 | rd << 11 | sa << 6 | function;
}
constexpr uint32_t i_type(unsigned opcode, unsigned rs, unsigned rt, uint32_t imm) {
    // The mask keeps the sign bits of a negative immediate out of the register fields: -24 becomes
    // 0xFFE8, and addiu(sp, sp, -24) gives 0x27BDFFE8.
    return opcode << 26 | rs << 21 | rt << 16 | (imm & 0xFFFF);
}
// Branch offsets are counted in instructions from the delay slot, as the hardware does.
constexpr uint32_t offset_to(uint32_t from, uint32_t to) {
    // Unsigned wraparound handles backward branches: from B + 12 to B the difference is -16, and
    // the shift and mask leave 0xFFFC, which is -4 instructions.
    return ((to - from - 4) >> 2) & 0xFFFF;
}

constexpr uint32_t nop = 0;
constexpr uint32_t addu(unsigned rd, unsigned rs, unsigned rt) {
    return r_type(rs, rt, rd, 0, 0x21);
}
constexpr uint32_t addiu(unsigned rt, unsigned rs, int32_t imm) {
    return i_type(0x09, rs, rt, uint32_t(imm));
}
constexpr uint32_t sltiu(unsigned rt, unsigned rs, int32_t imm) {
    return i_type(0x0B, rs, rt, uint32_t(imm));
}
constexpr uint32_t sltu(unsigned rd, unsigned rs, unsigned rt) {
    return r_type(rs, rt, rd, 0, 0x2B);
}
constexpr uint32_t or_(unsigned rd, unsigned rs, unsigned rt) {
    return r_type(rs, rt, rd, 0, 0x25);
}
constexpr uint32_t andi(unsigned rt, unsigned rs, uint32_t imm) {
    return i_type(0x0C, rs, rt, imm);
}
constexpr uint32_t sll(unsigned rd, unsigned rt, unsigned sa) {
    return r_type(0, rt, rd, sa, 0x00);
}
constexpr uint32_t lui(unsigned rt, uint32_t imm) {
    return i_type(0x0F, 0, rt, imm);
}
constexpr uint32_t lw(unsigned rt, int32_t offset, unsigned base) {
    return i_type(0x23, base, rt, uint32_t(offset));
}
constexpr uint32_t lbu(unsigned rt, int32_t offset, unsigned base) {
    return i_type(0x24, base, rt, uint32_t(offset));
}
constexpr uint32_t ori(unsigned rt, unsigned rs, uint32_t imm) {
    return i_type(0x0D, rs, rt, imm);
}
constexpr uint32_t sw(unsigned rt, int32_t offset, unsigned base) {
    return i_type(0x2B, base, rt, uint32_t(offset));
}
constexpr uint32_t lwl(unsigned rt, int32_t offset, unsigned base) {
    return i_type(0x22, base, rt, uint32_t(offset));
}
constexpr uint32_t swr(unsigned rt, int32_t offset, unsigned base) {
    return i_type(0x2E, base, rt, uint32_t(offset));
}
constexpr uint32_t mult(unsigned rs, unsigned rt) {
    return r_type(rs, rt, 0, 0, 0x18);
}
constexpr uint32_t jr(unsigned rs) {
    return r_type(rs, 0, 0, 0, 0x08);
}
constexpr uint32_t jalr(unsigned rd, unsigned rs) {
    return r_type(rs, 0, rd, 0, 0x09);
}
constexpr uint32_t j(uint32_t target) {
    return 0x02u << 26 | ((target >> 2) & 0x03FFFFFF);
}
constexpr uint32_t jal(uint32_t target) {
    return 0x03u << 26 | ((target >> 2) & 0x03FFFFFF);
}
constexpr uint32_t beq(unsigned rs, unsigned rt, uint32_t at, uint32_t to) {
    return i_type(0x04, rs, rt, offset_to(at, to));
}
constexpr uint32_t bne(unsigned rs, unsigned rt, uint32_t at, uint32_t to) {
    return i_type(0x05, rs, rt, offset_to(at, to));
}
constexpr uint32_t blez(unsigned rs, uint32_t at, uint32_t to) {
    return i_type(0x06, rs, 0, offset_to(at, to));
}
constexpr uint32_t bgez(unsigned rs, uint32_t at, uint32_t to) {
    return i_type(0x01, rs, 1, offset_to(at, to));
}
constexpr uint32_t syscall = 0x0000000C;

// Little-endian image bytes of a word list.
inline std::vector<uint8_t> image_of(const std::vector<uint32_t> &list) {
    // The lowest byte goes first: 0x27BDFFE8 is stored as E8 FF BD 27.
    std::vector<uint8_t> bytes;
    for (uint32_t w : list)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(w >> shift));
    return bytes;
}

} // namespace psx::translator::words
