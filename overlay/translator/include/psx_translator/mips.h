// MIPS I instruction words: the kinds the translator recognises, field access, and decoding of a word
// into its kind. What each kind means to the translation lives in the operation table (op_table.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace psx::translator {

// Every MIPS I kind that can be named, translatable or not; Unknown is a word no MIPS I kind matches.
enum class Kind : uint8_t {
    Unknown,
    Nop, // the all-zero word, which has a template of its own
    Sll,
    Srl,
    Sra,
    Sllv,
    Srlv,
    Srav,
    Jr,
    Jalr,
    Syscall,
    Break,
    Mfhi,
    Mthi,
    Mflo,
    Mtlo,
    Mult,
    Multu,
    Div,
    Divu,
    Add,
    Addu,
    Sub,
    Subu,
    And,
    Or,
    Xor,
    Nor,
    Slt,
    Sltu,
    Bltz,
    Bgez,
    Bltzal,
    Bgezal,
    J,
    Jal,
    Beq,
    Bne,
    Blez,
    Bgtz,
    Addi,
    Addiu,
    Slti,
    Sltiu,
    Andi,
    Ori,
    Xori,
    Lui,
    Lb,
    Lh,
    Lwl,
    Lw,
    Lbu,
    Lhu,
    Lwr,
    Sb,
    Sh,
    Swl,
    Sw,
    Swr,
    Mfc0,
    Mtc0,
    Rfe,
    Cop0,
    Mfc2,
    Cfc2,
    Mtc2,
    Ctc2,
    Cop2,
    Lwc2,
    Swc2,
};

// One instruction word with its fields; which fields mean something depends on the kind.
struct Instruction {
    uint32_t word = 0;
    Kind kind = Kind::Unknown;

    unsigned rs() const { return (word >> 21) & 31; }
    unsigned rt() const { return (word >> 16) & 31; }
    unsigned rd() const { return (word >> 11) & 31; }
    unsigned sa() const { return (word >> 6) & 31; }
    uint32_t imm_zero() const { return word & 0xFFFF; }
    uint32_t imm_signed() const {
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(word)));
    }
    uint32_t index26() const { return word & 0x03FFFFFF; }
};

Instruction decode(uint32_t word);

// Conventional register name ("zero", "v0", "sp", "ra", ...).
std::string_view register_name(unsigned reg);

// One line of assembly for the instruction at pc, as a reader of generated code wants to see it.
std::string disassemble(const Instruction &instruction, uint32_t pc);

} // namespace psx::translator
