// The operation table: one row per instruction kind, saying which template translates it, which
// operation it computes, where its operands come from, which registers its step names, which PGXP hook
// follows it, and how it passes control on. The emitter reads meaning from here, never from opcodes.
#pragma once

#include "psx_translator/mips.h"

#include <cstdint>
#include <optional>

namespace psx::translator {

// The fixed code shapes instructions become. None marks a kind that no template covers (yet).
enum class Template : uint8_t {
    None,
    Nop,
    Alu,
    Load,
    Store,
    UnalignedLoad,
    UnalignedStore,
    Transfer,
    Multiply,
    Divide,
    MoveFromHiLo,
    MoveToCop2Control,
};

enum class Op : uint8_t {
    None,
    Add,
    Sub,
    And,
    Or,
    Xor,
    Nor,
    Slt,
    Sltu,
    Sll,
    Srl,
    Sra,
    Sllv,
    Srav,
    LoadUpper,
    LoadByte,
    LoadByteU,
    LoadHalf,
    LoadHalfU,
    LoadWord,
    StoreByte,
    StoreHalf,
    StoreWord,
    LoadWordLeft,
    LoadWordRight,
    StoreWordLeft,
    StoreWordRight,
    Eq,
    Ne,
    Lez,
    Gtz,
    Ltz,
    Gez,
    Always,
    Mult,
    Multu,
    Div,
    FromHi,
    FromLo,
};

// Where an operand value comes from. For loads and stores a is the base register and b the offset;
// a store's value register is always rt.
enum class Operand : uint8_t { None, Rs, Rt, ImmSigned, ImmZero, Shamt, Zero };

// The register an instruction writes: its result, a load target or a link register.
enum class Dest : uint8_t { None, Rt, Rd, Ra };

// Register fields the instruction step's mask names (Ra is register 31 without a field).
enum MaskField : uint8_t { MaskNone = 0, MaskRs = 1, MaskRt = 2, MaskRd = 4, MaskRa = 8 };

enum class Hook : uint8_t { None, Alu, Load, Store, MulDiv, Cop2 };

// How a control-transfer kind continues: Branch and Jump stay in the function when their target lies
// there, the others always leave it through the runtime.
enum class Transfer : uint8_t { None, Branch, Jump, Call, RegisterJump, RegisterCall };

// Operand layout for the disassembly comment.
enum class Format : uint8_t {
    None,
    RdRsRt,
    RdRtRs,
    RdRtSa,
    RtRsImmS,
    RtRsImmZ,
    RtImm,
    RtOffBase,
    RsRtOff,
    RsOff,
    Target,
    Rs,
    RdRs,
    Rd,
    RsRt,
    Code,
    RtRd,
    CopOp,
};

struct OpRow {
    Kind kind;
    const char *mnemonic;
    Format format;
    Template tmpl;
    Op op;
    Dest dest;
    Operand a;
    Operand b;
    uint8_t mask; // MaskField bits
    Hook hook;
    Transfer transfer;
};

const OpRow &op_row(Kind kind);

// CTC2 is translated for the control registers below this number only.
inline constexpr unsigned kCop2ControlsTranslated = 8;

// Register mask of the instruction step: bit r for every register the row's mask fields name.
uint32_t step_mask(const OpRow &row, const Instruction &instruction);

bool is_transfer(const Instruction &instruction);

// A transfer past whose delay slot control never falls: J, JR, and a branch whose decision is fixed (BEQ of a
// register with itself, BGEZ and BLEZ of register 0).
bool is_final_transfer(const Instruction &instruction);

// The general register the instruction writes, none for register 0 (whose computation and hook still
// happen) or when it writes none.
std::optional<unsigned> destination(const OpRow &row, const Instruction &instruction);

// Loads begin with no instruction step: the host times them. Every other template begins with one.
bool has_step(const OpRow &row);

// Templates that call the host after their step: stores, the multiply unit's and coprocessor 2's slots.
bool calls_host_after_step(const OpRow &row);

// Constant target of a conditional branch (relative) or of J/JAL (in the 256 MiB region) at pc.
uint32_t transfer_target(const Instruction &instruction, uint32_t pc);

} // namespace psx::translator
