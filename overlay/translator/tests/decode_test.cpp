// Decoding, disassembly and step masks of single words.
#include "psx_translator/mips.h"
#include "psx_translator/op_table.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

// Checks the reading of single instruction words against values worked out by hand. Each word goes
// through decode(), and the resulting Instruction is then passed to disassemble(), to step_mask()
// together with the op_row() of its kind, or to transfer_target(). The decoded form depends on the
// word alone; the address is supplied afterwards, where a target has to be computed. The tests
// share only the constant table, so rows can be added in any order.
struct WordCase {
    uint32_t word;
    // Matters only for text that prints a target: 0x10400003 at 0x80100020 gives 0x80100020 + 4 +
    // 3 * 4 = 0x80100030.
    uint32_t pc;
    Kind kind;
    const char *text;
    // Bit n stands for register n, so sw v0, 4(s0) expects bits 2 and 16, 0x00010004. The jr ra
    // row expects bit 0 besides bit 31, and rows such as lw and j expect no bits at all.
    uint32_t mask;
};

// Words the exemplar overlays quote, and one of each shape the table has.
const WordCase kWords[] = {
    {0x27BDFFE8, 0x80100004, Kind::Addiu, "addiu sp, sp, -24", 0x20000000},
    {0x3C038010, 0x80100010, Kind::Lui, "lui v1, 0x8010", 0x00000008},
    {0x00021080, 0x80100014, Kind::Sll, "sll v0, v0, 2", 0x00000004},
    {0x00431021, 0x8010001C, Kind::Addu, "addu v0, v0, v1", 0x0000000C},
    {0x8E020108, 0x8010D070, Kind::Lw, "lw v0, 264(s0)", 0},
    {0xAE020004, 0x8010D06C, Kind::Sw, "sw v0, 4(s0)", 0x00010004},
    {0xA2000120, 0x8010D080, Kind::Sb, "sb zero, 288(s0)", 0x00010001},
    {0x00000000, 0x80100000, Kind::Nop, "nop", 0x00000001},
    {0x03E00008, 0x801000CC, Kind::Jr, "jr ra", 0x80000001},
    {0x0040F809, 0x80100030, Kind::Jalr, "jalr ra, v0", 0x80000004},
    {0x0C009AFA, 0x8010D068, Kind::Jal, "jal 0x80026BE8", 0x80000000},
    {0x08040010, 0x80100000, Kind::J, "j 0x80100040", 0},
    {0x10400003, 0x80100020, Kind::Beq, "beq v0, zero, 0x80100030", 0x00000005},
    {0x1443FFFF, 0x80100020, Kind::Bne, "bne v0, v1, 0x80100020", 0x0000000C},
    {0x0441FFFE, 0x80100020, Kind::Bgez, "bgez v0, 0x8010001C", 0x00000004},
    {0x00850018, 0x80100000, Kind::Mult, "mult a0, a1", 0x00000030},
    {0x00840018, 0x80100000, Kind::Mult, "mult a0, a0", 0x00000010},
    {0x0085001A, 0x80100000, Kind::Div, "div a0, a1", 0x00000030},
    {0x00001010, 0x80100000, Kind::Mfhi, "mfhi v0", 0x00000004},
    {0x00001812, 0x80100000, Kind::Mflo, "mflo v1", 0x00000008},
    {0x2882FF9D, 0x80100000, Kind::Slti, "slti v0, a0, -99", 0x00000014},
    {0x00A41007, 0x80100000, Kind::Srav, "srav v0, a0, a1", 0x00000034},
    {0x0000000C, 0x80100000, Kind::Syscall, "syscall 0x0", 0},
    {0x0085001B, 0x80100000, Kind::Divu, "divu a0, a1", 0},
    {0x00400011, 0x80100000, Kind::Mthi, "mthi v0", 0},
    {0x48C22000, 0x80100000, Kind::Ctc2, "ctc2 v0, $4", 0},
    {0x4A180001, 0x80100000, Kind::Cop2, "cop2 0x180001", 0},
    {0x04500001, 0x80100000, Kind::Bltzal, "bltzal v0, 0x80100008", 0},
    {0xFC000000, 0x80100000, Kind::Unknown, ".word 0xFC000000", 0},
};

TEST(Decode, KindsTextsAndStepMasks) {
    for (const WordCase &c : kWords) {
        const Instruction in = decode(c.word);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(in.kind, c.kind);
        EXPECT_EQ(disassemble(in, c.pc), c.text);
        EXPECT_EQ(step_mask(op_row(in.kind), in), c.mask);
    }
}

TEST(Decode, BranchAndJumpTargets) {
    EXPECT_EQ(transfer_target(decode(0x1000FFFF), 0x80100010), 0x80100010u); // to itself
    // The offset 0x8000 is -32768 instructions, or -0x20000 bytes, counted from the delay slot at
    // 0x80100014.
    EXPECT_EQ(transfer_target(decode(0x10008000), 0x80100010), 0x800E0014u); // furthest back
    EXPECT_EQ(transfer_target(decode(0x0C009AFA), 0x8010D068), 0x80026BE8u);
    // J keeps the top four bits of the delay slot's address.
    EXPECT_EQ(transfer_target(decode(0x08000000), 0x8FFFFFF8), 0x80000000u);
    // The jump is the last word of its 256 MB region, so its delay slot at 0x90000000 supplies the
    // top bits.
    EXPECT_EQ(transfer_target(decode(0x08000000), 0x8FFFFFFC), 0x90000000u);
}

} // namespace
} // namespace psx::translator
