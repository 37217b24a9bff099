// Decoding of MIPS I instruction words by opcode, function and sub-opcode fields.
#include "psx_translator/mips.h"

#include <array>

namespace psx::translator {
namespace {

using K = Kind;

// SPECIAL (opcode 0), indexed by the function field.
constexpr std::array<Kind, 64> kSpecial = [] {
    std::array<Kind, 64> t{};
    // Filled first, so a function code with no entry below, such as 0x01, decodes as Unknown and
    // not as whichever kind has the value zero.
    t.fill(K::Unknown);
    t[0x00] = K::Sll, t[0x02] = K::Srl, t[0x03] = K::Sra, t[0x04] = K::Sllv, t[0x06] = K::Srlv;
    t[0x07] = K::Srav, t[0x08] = K::Jr, t[0x09] = K::Jalr, t[0x0C] = K::Syscall, t[0x0D] = K::Break;
    t[0x10] = K::Mfhi, t[0x11] = K::Mthi, t[0x12] = K::Mflo, t[0x13] = K::Mtlo;
    t[0x18] = K::Mult, t[0x19] = K::Multu, t[0x1A] = K::Div, t[0x1B] = K::Divu;
    t[0x20] = K::Add, t[0x21] = K::Addu, t[0x22] = K::Sub, t[0x23] = K::Subu;
    t[0x24] = K::And, t[0x25] = K::Or, t[0x26] = K::Xor, t[0x27] = K::Nor;
    t[0x2A] = K::Slt, t[0x2B] = K::Sltu;
    return t;
}();

// Primary opcodes other than SPECIAL, REGIMM and the coprocessor groups.
constexpr std::array<Kind, 64> kPrimary = [] {
    std::array<Kind, 64> t{};
    // Slots 0x00, 0x01, 0x10 and 0x12 stay Unknown as well, but decode() handles those opcodes
    // before it looks here.
    t.fill(K::Unknown);
    t[0x02] = K::J, t[0x03] = K::Jal, t[0x04] = K::Beq, t[0x05] = K::Bne, t[0x06] = K::Blez,
    t[0x07] = K::Bgtz;
    t[0x08] = K::Addi, t[0x09] = K::Addiu, t[0x0A] = K::Slti, t[0x0B] = K::Sltiu;
    t[0x0C] = K::Andi, t[0x0D] = K::Ori, t[0x0E] = K::Xori, t[0x0F] = K::Lui;
    t[0x20] = K::Lb, t[0x21] = K::Lh, t[0x22] = K::Lwl, t[0x23] = K::Lw;
    t[0x24] = K::Lbu, t[0x25] = K::Lhu, t[0x26] = K::Lwr;
    t[0x28] = K::Sb, t[0x29] = K::Sh, t[0x2A] = K::Swl, t[0x2B] = K::Sw, t[0x2E] = K::Swr;
    t[0x32] = K::Lwc2, t[0x3A] = K::Swc2;
    return t;
}();

// The rt field serves as a sub-opcode here. It is matched in full, so a value such as 0x02 gives
// Unknown, not the nearest branch.
Kind decode_regimm(uint32_t rt) {
    switch (rt) {
    case 0x00:
        return K::Bltz;
    case 0x01:
        return K::Bgez;
    case 0x10:
        return K::Bltzal;
    case 0x11:
        return K::Bgezal;
    default:
        return K::Unknown;
    }
}

Kind decode_cop0(uint32_t word) {
    // Bit 25 set marks an operation, not a register move, and the low six bits select it:
    // 0x42000010 is Rfe.
    if (word & (1u << 25)) return (word & 0x3F) == 0x10 ? K::Rfe : K::Cop0;
    // Bit 25 is clear by now, so the field can only be 0 to 15. The word 0x40800000 gives 4, an
    // Mtc0.
    switch ((word >> 21) & 31) {
    case 0x00:
        return K::Mfc0;
    case 0x04:
        return K::Mtc0;
    default:
        return K::Unknown;
    }
}

Kind decode_cop2(uint32_t word) {
    if (word & (1u << 25)) return K::Cop2; // a geometry command
    switch ((word >> 21) & 31) {
    case 0x00:
        return K::Mfc2;
    case 0x02:
        return K::Cfc2;
    case 0x04:
        return K::Mtc2;
    case 0x06:
        return K::Ctc2;
    default:
        return K::Unknown;
    }
}

} // namespace

Instruction decode(uint32_t word) {
    Instruction in{word, K::Unknown};
    // Must come before the table lookup, where function 0 would make this word an Sll. Only the
    // all-zero word is a Nop: 0x00000040, a shift of register zero, stays an Sll.
    if (word == 0) {
        in.kind = K::Nop;
        return in;
    }
    // The shift leaves 0 to 63, so the index into kPrimary is always in range: 0x8FBF0010 gives
    // 0x23, an Lw.
    const uint32_t opcode = word >> 26;
    switch (opcode) {
    case 0x00:
        in.kind = kSpecial[word & 0x3F];
        break;
    case 0x01:
        in.kind = decode_regimm(in.rt());
        break;
    case 0x10:
        in.kind = decode_cop0(word);
        break;
    case 0x12:
        in.kind = decode_cop2(word);
        break;
    default:
        in.kind = kPrimary[opcode];
        break;
    }
    return in;
}

} // namespace psx::translator
