// The rows of the operation table, and the few facts derived from a row and an instruction word.
#include "psx_translator/op_table.h"

#include <array>
#include <cstddef>

namespace psx::translator {
namespace {

// RS, RT and RD each select a register field of the instruction word, while RA stands for register
// 31 itself, which no field names. step_mask turns them into register bits.
constexpr auto RS = MaskRs, RT = MaskRt, RD = MaskRd, RA = MaskRa;

// A row for a kind that is recognised (for error messages and disassembly) but has no template.
constexpr OpRow untranslatable(Kind kind, const char *mnemonic, Format format) {
    // All that drives translation is left empty, including the destination, so destination() gives
    // nothing even for a kind such as add. To make a kind translatable, replace its row with one
    // from the builders below, in the same place.
    return {kind,          mnemonic,      format,   Template::None, Op::None,      Dest::None,
            Operand::None, Operand::None, MaskNone, Hook::None,     Transfer::None};
}

// The mask covers the register written as well as those read, and is passed in because it depends
// on the format: RS | RT | RD with three registers, RS | RT with an immediate.
constexpr OpRow alu(Kind kind, const char *mnemonic, Format format, Op op, Dest dest, Operand a, Operand b,
                    uint8_t mask) {
    return {kind, mnemonic, format, Template::Alu, op, dest, a, b, mask, Hook::Alu, Transfer::None};
}

constexpr OpRow load(Kind kind, const char *mnemonic, Op op) {
    // The operands a and b form the address, the base register plus the signed offset. The mask is
    // empty because loads have no step, as has_step says.
    return {kind,     mnemonic,   Format::RtOffBase, Template::Load,
            op,       Dest::Rt,   Operand::Rs,       Operand::ImmSigned,
            MaskNone, Hook::Load, Transfer::None};
}

constexpr OpRow store(Kind kind, const char *mnemonic, Op op) {
    // The operands describe only the address here too; the register stored, rt, shows up in the
    // mask alone. There is no destination, since a store changes no register.
    return {kind,    mnemonic,    Format::RtOffBase, Template::Store,
            op,      Dest::None,  Operand::Rs,       Operand::ImmSigned,
            RS | RT, Hook::Store, Transfer::None};
}

constexpr OpRow unaligned_load(Kind kind, const char *mnemonic, Op op) {
    // Built from the plain load so that the two differ in their template alone; a change to load()
    // reaches these rows as well.
    OpRow row = load(kind, mnemonic, op);
    row.tmpl = Template::UnalignedLoad;
    return row;
}

constexpr OpRow unaligned_store(Kind kind, const char *mnemonic, Op op) {
    OpRow row = store(kind, mnemonic, op);
    row.tmpl = Template::UnalignedStore;
    return row;
}

constexpr OpRow transfer(Kind kind, const char *mnemonic, Format format, Op op, Dest dest, Operand a,
                         Operand b, uint8_t mask, Transfer how) {
    // The op is the condition, Always for jumps and calls, and `how` tells where control goes. A
    // builder that left `how` at None would hide the row from is_transfer().
    return {kind, mnemonic, format, Template::Transfer, op, dest, a, b, mask, Hook::None, how};
}

constexpr OpRow muldiv(Kind kind, const char *mnemonic, Template tmpl, Op op) {
    // The result goes to HI and LO, not to a numbered register, hence no destination; the
    // move_from rows fetch it from there.
    return {kind,        mnemonic, Format::RsRt, tmpl,          op, Dest::None, Operand::Rs,
            Operand::Rt, RS | RT,  Hook::MulDiv, Transfer::None};
}

constexpr OpRow move_from(Kind kind, const char *mnemonic, Op op) {
    // The op alone tells HI from LO. Neither is a numbered register, so there are no operands and
    // the mask holds just the register written.
    return {kind,          mnemonic, Format::Rd, Template::MoveFromHiLo, op, Dest::Rd, Operand::None,
            Operand::None, RD,       Hook::Alu,  Transfer::None};
}

using K = Kind;
using F = Format;
using O = Operand;
using D = Dest;

// Operand order carries meaning: shifts take the value from rt as a and the amount as b, whatever
// the assembler order. Rows may share an op and differ only in operands, as addu and addiu share
// Op::Add. SLTIU pairs the unsigned comparison with a sign-extended immediate, as MIPS defines it:
// 0xFFFF compares as 0xFFFFFFFF. ANDI, ORI and XORI extend with zeros instead.
constexpr OpRow kRows[] = {
    untranslatable(K::Unknown, "(unknown)", F::None),
    // The no-op names register 0 only, so its step clears no credit.
    {K::Nop, "nop", F::None, Template::Nop, Op::None, D::None, O::None, O::None, RT | RD, Hook::None,
     Transfer::None},

    alu(K::Sll, "sll", F::RdRtSa, Op::Sll, D::Rd, O::Rt, O::Shamt, RT | RD),
    alu(K::Srl, "srl", F::RdRtSa, Op::Srl, D::Rd, O::Rt, O::Shamt, RT | RD),
    alu(K::Sra, "sra", F::RdRtSa, Op::Sra, D::Rd, O::Rt, O::Shamt, RT | RD),
    alu(K::Sllv, "sllv", F::RdRtRs, Op::Sllv, D::Rd, O::Rt, O::Rs, RS | RT | RD),
    untranslatable(K::Srlv, "srlv", F::RdRtRs),
    alu(K::Srav, "srav", F::RdRtRs, Op::Srav, D::Rd, O::Rt, O::Rs, RS | RT | RD),

    // JR names its rd field, register 0, too: the step ignores bit 0, but the mask carries it.
    transfer(K::Jr, "jr", F::Rs, Op::Always, D::None, O::Rs, O::None, RS | RD, Transfer::RegisterJump),
    transfer(K::Jalr, "jalr", F::RdRs, Op::Always, D::Rd, O::Rs, O::None, RS | RD, Transfer::RegisterCall),
    untranslatable(K::Syscall, "syscall", F::Code),
    untranslatable(K::Break, "break", F::Code),

    move_from(K::Mfhi, "mfhi", Op::FromHi),
    untranslatable(K::Mthi, "mthi", F::Rs),
    move_from(K::Mflo, "mflo", Op::FromLo),
    untranslatable(K::Mtlo, "mtlo", F::Rs),
    muldiv(K::Mult, "mult", Template::Multiply, Op::Mult),
    muldiv(K::Multu, "multu", Template::Multiply, Op::Multu),
    muldiv(K::Div, "div", Template::Divide, Op::Div),
    untranslatable(K::Divu, "divu", F::RsRt),

    untranslatable(K::Add, "add", F::RdRsRt),
    alu(K::Addu, "addu", F::RdRsRt, Op::Add, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    untranslatable(K::Sub, "sub", F::RdRsRt),
    alu(K::Subu, "subu", F::RdRsRt, Op::Sub, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::And, "and", F::RdRsRt, Op::And, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::Or, "or", F::RdRsRt, Op::Or, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::Xor, "xor", F::RdRsRt, Op::Xor, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::Nor, "nor", F::RdRsRt, Op::Nor, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::Slt, "slt", F::RdRsRt, Op::Slt, D::Rd, O::Rs, O::Rt, RS | RT | RD),
    alu(K::Sltu, "sltu", F::RdRsRt, Op::Sltu, D::Rd, O::Rs, O::Rt, RS | RT | RD),

    // The rt field of BLTZ and BGEZ is a sub-opcode, not a register.
    transfer(K::Bltz, "bltz", F::RsOff, Op::Ltz, D::None, O::Rs, O::None, RS, Transfer::Branch),
    transfer(K::Bgez, "bgez", F::RsOff, Op::Gez, D::None, O::Rs, O::None, RS, Transfer::Branch),
    untranslatable(K::Bltzal, "bltzal", F::RsOff),
    untranslatable(K::Bgezal, "bgezal", F::RsOff),

    transfer(K::J, "j", F::Target, Op::Always, D::None, O::None, O::None, MaskNone, Transfer::Jump),
    transfer(K::Jal, "jal", F::Target, Op::Always, D::Ra, O::None, O::None, RA, Transfer::Call),
    transfer(K::Beq, "beq", F::RsRtOff, Op::Eq, D::None, O::Rs, O::Rt, RS | RT, Transfer::Branch),
    transfer(K::Bne, "bne", F::RsRtOff, Op::Ne, D::None, O::Rs, O::Rt, RS | RT, Transfer::Branch),
    transfer(K::Blez, "blez", F::RsOff, Op::Lez, D::None, O::Rs, O::None, RS, Transfer::Branch),
    transfer(K::Bgtz, "bgtz", F::RsOff, Op::Gtz, D::None, O::Rs, O::None, RS, Transfer::Branch),

    untranslatable(K::Addi, "addi", F::RtRsImmS),
    alu(K::Addiu, "addiu", F::RtRsImmS, Op::Add, D::Rt, O::Rs, O::ImmSigned, RS | RT),
    alu(K::Slti, "slti", F::RtRsImmS, Op::Slt, D::Rt, O::Rs, O::ImmSigned, RS | RT),
    alu(K::Sltiu, "sltiu", F::RtRsImmS, Op::Sltu, D::Rt, O::Rs, O::ImmSigned, RS | RT),
    alu(K::Andi, "andi", F::RtRsImmZ, Op::And, D::Rt, O::Rs, O::ImmZero, RS | RT),
    alu(K::Ori, "ori", F::RtRsImmZ, Op::Or, D::Rt, O::Rs, O::ImmZero, RS | RT),
    alu(K::Xori, "xori", F::RtRsImmZ, Op::Xor, D::Rt, O::Rs, O::ImmZero, RS | RT),
    // LUI reports 0 and 0 as its operands whatever rt held.
    alu(K::Lui, "lui", F::RtImm, Op::LoadUpper, D::Rt, O::Zero, O::Zero, RT),

    load(K::Lb, "lb", Op::LoadByte),
    load(K::Lh, "lh", Op::LoadHalf),
    unaligned_load(K::Lwl, "lwl", Op::LoadWordLeft),
    load(K::Lw, "lw", Op::LoadWord),
    load(K::Lbu, "lbu", Op::LoadByteU),
    load(K::Lhu, "lhu", Op::LoadHalfU),
    unaligned_load(K::Lwr, "lwr", Op::LoadWordRight),
    store(K::Sb, "sb", Op::StoreByte),
    store(K::Sh, "sh", Op::StoreHalf),
    unaligned_store(K::Swl, "swl", Op::StoreWordLeft),
    store(K::Sw, "sw", Op::StoreWord),
    unaligned_store(K::Swr, "swr", Op::StoreWordRight),

    untranslatable(K::Mfc0, "mfc0", F::RtRd),
    untranslatable(K::Mtc0, "mtc0", F::RtRd),
    untranslatable(K::Rfe, "rfe", F::None),
    untranslatable(K::Cop0, "cop0", F::CopOp),
    untranslatable(K::Mfc2, "mfc2", F::RtRd),
    untranslatable(K::Cfc2, "cfc2", F::RtRd),
    untranslatable(K::Mtc2, "mtc2", F::RtRd),
    // CTC2 reads rt, yet its step names no register. Only control registers 0 to 7 are translated.
    {K::Ctc2, "ctc2", F::RtRd, Template::MoveToCop2Control, Op::None, D::None, O::Rt, O::None, MaskNone,
     Hook::Cop2, Transfer::None},
    untranslatable(K::Cop2, "cop2", F::CopOp),
    untranslatable(K::Lwc2, "lwc2", F::RtOffBase),
    untranslatable(K::Swc2, "swc2", F::RtOffBase),
};

// The table is indexed by kind, so its rows must stand in the enum's order.
constexpr bool rows_in_kind_order() {
    // This finds rows that are swapped, doubled or missing in the middle: from the first such
    // place on, kind and index differ.
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].kind) != i) return false;
    // Rows missing at the end would pass the loop, so the count is checked as well. Swc2 is taken
    // to be the last Kind; a kind added after it must be named here instead.
    return std::size(kRows) == static_cast<size_t>(Kind::Swc2) + 1;
}
// A misplaced row stops the build, where op_row would otherwise hand out the facts of a different
// instruction.
static_assert(rows_in_kind_order(), "operation table rows must follow the order of Kind");

} // namespace

const OpRow &op_row(Kind kind) {
    // There is no range check: the kind must be one of the enumerators, and the order asserted
    // above makes the index the right row.
    return kRows[static_cast<size_t>(kind)];
}

uint32_t step_mask(const OpRow &row, const Instruction &instruction) {
    // Bit n stands for register n. For addu with rd 2, rs 4 and rt 5 the result is 0x04 | 0x10 |
    // 0x20 = 0x34; for jal it is 0x80000000. A register named by two fields sets one bit, and
    // register 0 sets bit 0 like any other. Fields outside the row's mask are skipped, since they
    // may hold something else, such as part of an immediate.
    uint32_t mask = 0;
    if (row.mask & MaskRs) mask |= 1u << instruction.rs();
    if (row.mask & MaskRt) mask |= 1u << instruction.rt();
    if (row.mask & MaskRd) mask |= 1u << instruction.rd();
    if (row.mask & MaskRa) mask |= 1u << 31;
    return mask;
}

bool is_transfer(const Instruction &instruction) {
    // Conditional branches count as well as jumps and calls. Untranslatable rows carry
    // Transfer::None, so syscall or bltzal gives false.
    return op_row(instruction.kind).transfer != Transfer::None;
}

bool is_final_transfer(const Instruction &instruction) {
    const OpRow &row = op_row(instruction.kind);
    switch (row.transfer) {
    case Transfer::Jump:
    case Transfer::RegisterJump:
        return true;
    case Transfer::Branch:
        if (row.op == Op::Eq) return instruction.rs() == instruction.rt();
        return (row.op == Op::Gez || row.op == Op::Lez) && instruction.rs() == 0;
    case Transfer::None:
    case Transfer::Call:
    case Transfer::RegisterCall:
        break;
    }
    return false;
}

bool has_step(const OpRow &row) {
    // An empty mask does not mean that there is no step: ctc2 has one that names no register. The
    // question must therefore be put to the template, not to the mask.
    return row.tmpl != Template::Load && row.tmpl != Template::UnalignedLoad;
}

bool calls_host_after_step(const OpRow &row) {
    // Each template is listed and there is no default, so that a compiler can warn when a new one
    // is added without a decision here.
    switch (row.tmpl) {
    case Template::Store:
    case Template::UnalignedStore:
    case Template::Multiply:
    case Template::Divide:
    case Template::MoveFromHiLo:
    case Template::MoveToCop2Control:
        return true;
    case Template::None:
    case Template::Nop:
    case Template::Alu:
    case Template::Load:
    case Template::UnalignedLoad:
    case Template::Transfer:
        break;
    }
    return false;
}

uint32_t transfer_target(const Instruction &instruction, uint32_t pc) {
    // The jump keeps the top four bits of the address after it, not of its own: at 0x8FFFFFFC they
    // come from 0x90000000. At 0x80010000 an index of 0x4100 gives 0x80000000 | 0x10400 =
    // 0x80010400.
    if (instruction.kind == Kind::J || instruction.kind == Kind::Jal)
        return ((pc + 4) & 0xF0000000u) | (instruction.index26() << 2);
    // A branch offset counts words from the following instruction: at 0x80010000 an offset of 3
    // leads to 0x80010010, and 0xFFFF, which is -1, back to the branch itself. Every kind but J
    // and JAL is read this way, so register jumps, whose target is not in the word, must not be
    // passed.
    return pc + 4 + (instruction.imm_signed() << 2);
}

std::optional<unsigned> destination(const OpRow &row, const Instruction &in) {
    unsigned reg = 0;
    // Which field names the written register depends on the format: rt for immediates and loads,
    // rd for three-register forms and JALR. JAL has no such field and writes register 31.
    switch (row.dest) {
    case Dest::None:
        return std::nullopt;
    case Dest::Rt:
        reg = in.rt();
        break;
    case Dest::Rd:
        reg = in.rd();
        break;
    case Dest::Ra:
        reg = 31;
        break;
    }
    // Register 0 stays zero on MIPS, so a write to it is reported as no write. The backward search
    // for a jump table relies on this answer to pass over instructions that leave its register
    // alone.
    return reg == 0 ? std::nullopt : std::optional<unsigned>(reg);
}

} // namespace psx::translator
