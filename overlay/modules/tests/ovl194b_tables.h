// The block tables of module ovl194-b, one row per block: its address and instruction count, how it is
// left (the branch or jump, its address and target; a fall-through with where it continues) and the kind
// of its delay slot. The analysis and the host tests both read them.
#pragma once

#include <cstdint>
#include <vector>

namespace ovl194b {

using std::uint32_t;

// Tells how control leaves a block, and with that how to read the row's other fields. Call, Beq,
// Bne, Jump and Return end in a jump or branch followed by its delay slot; Continue has neither.
// The enum is unscoped so that rows can use the bare names, which puts words as common as Call,
// Jump and None straight into namespace ovl194b.
enum Leaves { Call, Beq, Bne, Jump, Return, Continue };
// Kind of the instruction after the branch or jump, which runs before control arrives at the
// target. None appears only in Continue rows; a delay slot that does nothing is Nop, so the two
// must not be swapped.
enum DelaySlot { Alu, Store, Nop, None };

// One straight run of instructions. Rows are filled by position and four of the fields are plain
// integers, so swapping two of them, or adding a field in the middle, can still compile and
// silently change what each row means.
struct BlockRow {
    // The count includes the delay slot, so address + 4 * count is where the next block starts:
    // 0x80194004 with 6 instructions ends at 0x8019401C, the address of the second row.
    uint32_t address, count;
    Leaves leaves;
    // With a delay slot as the last instruction this is address + 4 * (count - 2): 0x8019409C with
    // 6 gives 0x801940AC. In a block of 2 it equals the block's own address.
    uint32_t at;     // the branch or jump (0 for a fall-through)
    // The other way out of a Beq or Bne is not stored, because it is the next row. A call likewise
    // comes back at + 8, also the next row. Call targets mix this module's functions, such as
    // 0x80194080, with main program routines, such as 0x8002F2F8, and nothing in the row marks
    // which is which.
    uint32_t target; // its constant target, or where a fall-through continues (0 for a return)
    DelaySlot delay;
};

// There is no address field: readers take the function's address from its first block, so the
// entry block must stay first and the list must not be empty.
struct FunctionRow {
    const char *name;
    // Sum of the block counts, kept as a separate number to check against: func_801943A4 has 8 + 2
    // + 2 + 4 = 16.
    uint32_t instructions;
    std::vector<BlockRow> blocks;
};

// The module's block tables, one row per block.
inline const FunctionRow kOvl194B[] = {
    {"func_80194004",
     31,
     {
         {0x80194004, 6, Call, 0x80194014, 0x8002F2F8, Alu},
         {0x8019401C, 2, Call, 0x8019401C, 0x80194080, Nop},
         {0x80194024, 6, Beq, 0x80194034, 0x8019404C, Nop},
         {0x8019403C, 2, Call, 0x8019403C, 0x801943A4, Nop},
         {0x80194044, 2, Jump, 0x80194044, 0x80194058, Alu},
         {0x8019404C, 2, Call, 0x8019404C, 0x8019409C, Nop},
         {0x80194054, 1, Continue, 0, 0x80194058, None},
         {0x80194058, 6, Call, 0x80194068, 0x80032070, Store},
         {0x80194070, 4, Return, 0x80194078, 0, Alu},
     }},
    {"func_80194080",
     7,
     {
         {0x80194080, 7, Return, 0x80194094, 0, Store},
     }},
    {"func_8019409C",
     144,
     {
         {0x8019409C, 6, Call, 0x801940AC, 0x80080484, Store},
         {0x801940B4, 8, Call, 0x801940CC, 0x801942DC, Store},
         {0x801940D4, 3, Call, 0x801940D8, 0x80031F50, Alu},
         {0x801940E0, 2, Call, 0x801940E0, 0x8003203C, Alu},
         {0x801940E8, 7, Call, 0x801940FC, 0x80031F50, Store},
         {0x80194104, 2, Call, 0x80194104, 0x8003203C, Alu},
         {0x8019410C, 4, Call, 0x80194114, 0x80078930, Alu},
         {0x8019411C, 2, Bne, 0x8019411C, 0x8019413C, Alu},
         {0x80194124, 4, Call, 0x8019412C, 0x80031F50, Alu},
         {0x80194134, 2, Call, 0x80194134, 0x8003203C, Alu},
         {0x8019413C, 3, Call, 0x80194140, 0x80078930, Alu},
         {0x80194148, 2, Beq, 0x80194148, 0x80194190, Alu},
         {0x80194150, 2, Call, 0x80194150, 0x80078930, Alu},
         {0x80194158, 2, Beq, 0x80194158, 0x80194190, Alu},
         {0x80194160, 2, Call, 0x80194160, 0x80078930, Alu},
         {0x80194168, 2, Beq, 0x80194168, 0x80194190, Alu},
         {0x80194170, 2, Call, 0x80194170, 0x80078930, Alu},
         {0x80194178, 2, Beq, 0x80194178, 0x80194190, Alu},
         {0x80194180, 2, Call, 0x80194180, 0x80078930, Alu},
         {0x80194188, 2, Bne, 0x80194188, 0x801941E8, Alu},
         {0x80194190, 6, Beq, 0x801941A0, 0x801941E8, Alu},
         {0x801941A8, 5, Beq, 0x801941B4, 0x801941D0, Nop},
         {0x801941BC, 3, Call, 0x801941C0, 0x80078930, Alu},
         {0x801941C8, 2, Bne, 0x801941C8, 0x801941E8, Alu},
         {0x801941D0, 3, Call, 0x801941D4, 0x80031F50, Alu},
         {0x801941DC, 2, Call, 0x801941DC, 0x8003203C, Alu},
         {0x801941E4, 1, Continue, 0, 0x801941E8, None},
         {0x801941E8, 6, Bne, 0x801941F8, 0x80194230, Alu},
         {0x80194200, 5, Beq, 0x8019420C, 0x80194230, Alu},
         {0x80194214, 4, Call, 0x8019421C, 0x80031F50, Alu},
         {0x80194224, 2, Call, 0x80194224, 0x8003203C, Alu},
         {0x8019422C, 1, Continue, 0, 0x80194230, None},
         {0x80194230, 10, Call, 0x80194250, 0x8002A35C, Store},
         {0x80194258, 2, Call, 0x80194258, 0x801943E4, Nop},
         {0x80194260, 8, Call, 0x80194278, 0x8002A35C, Store},
         {0x80194280, 2, Call, 0x80194280, 0x800792FC, Alu},
         {0x80194288, 7, Call, 0x8019429C, 0x80031F50, Store},
         {0x801942A4, 2, Call, 0x801942A4, 0x8003203C, Alu},
         {0x801942AC, 12, Return, 0x801942D4, 0, Alu},
     }},
    {"func_801942DC",
     50,
     {
         {0x801942DC, 9, Call, 0x801942F8, 0x80078930, Store},
         {0x80194300, 2, Bne, 0x80194300, 0x80194350, Nop},
         {0x80194308, 2, Call, 0x80194308, 0x800321C4, Alu},
         {0x80194310, 6, Beq, 0x80194320, 0x80194390, Alu},
         {0x80194328, 1, Continue, 0, 0x8019432C, None},
         {0x8019432C, 2, Call, 0x8019432C, 0x8003203C, Alu},
         {0x80194334, 5, Beq, 0x80194340, 0x80194390, Nop},
         {0x80194348, 2, Jump, 0x80194348, 0x8019432C, Nop},
         {0x80194350, 2, Call, 0x80194350, 0x800321C4, Alu},
         {0x80194358, 6, Beq, 0x80194368, 0x80194390, Alu},
         {0x80194370, 1, Continue, 0, 0x80194374, None},
         {0x80194374, 2, Call, 0x80194374, 0x8003203C, Alu},
         {0x8019437C, 5, Bne, 0x80194388, 0x80194374, Nop},
         {0x80194390, 5, Return, 0x8019439C, 0, Alu},
     }},
    {"func_801943A4",
     16,
     {
         {0x801943A4, 8, Call, 0x801943BC, 0x80031F50, Store},
         {0x801943C4, 2, Call, 0x801943C4, 0x8003203C, Alu},
         {0x801943CC, 2, Call, 0x801943CC, 0x800791F0, Nop},
         {0x801943D4, 4, Return, 0x801943DC, 0, Alu},
     }},
    {"func_801943E4",
     21,
     {
         {0x801943E4, 13, Call, 0x80194410, 0x800790F0, Store},
         {0x80194418, 8, Return, 0x80194430, 0, Alu},
     }},
};

} // namespace ovl194b
