// The block tables of the two detailed functions of module ovl194-a, one row per block: its address and
// instruction count and how it is left, and the helper-call groups of func_80196F00's copying block. The
// analysis and the host tests both read them.
#pragma once

#include <cstdint>
#include <vector>

namespace ovl194a {

using std::uint32_t;

enum Leaves {
    Call,         // JAL to `target`; `next` is the return address
    RegisterCall, // JALR through register `target`; `next` is the return address
    Branch,       // conditional branch to `target`, else `next`
    Return,       // JR through register `target`
    Continue,     // no branch: straight on into the block at `next`
};

struct BlockRow {
    uint32_t address, count;
    Leaves leaves;
    uint32_t target, next;
};

struct FunctionRow {
    const char *name;
    uint32_t address, instructions;
    std::vector<BlockRow> blocks;
};

inline const FunctionRow kCtc2Exemplar{"func_80196380",
                                       0x80196380,
                                       43,
                                       {
                                           {0x80196380, 6, Call, 0x80078954, 0x80196398},
                                           {0x80196398, 2, Call, 0x80089114, 0x801963A0},
                                           {0x801963A0, 31, RegisterCall, 2, 0x8019641C},
                                           {0x8019641C, 4, Return, 31, 0},
                                       }};

inline const FunctionRow kHelperExemplar{"func_80196F00",
                                         0x80196F00,
                                         210,
                                         {
                                             {0x80196F00, 23, Continue, 0, 0x80196F5C},
                                             {0x80196F5C, 3, Continue, 0, 0x80196F68},
                                             {0x80196F68, 2, Branch, 0x80196FB8, 0x80196F70},
                                             {0x80196F70, 3, Branch, 0x80196FB8, 0x80196F7C},
                                             {0x80196F7C, 2, Call, 0x800102E8, 0x80196F84},
                                             {0x80196F84, 13, Continue, 0, 0x80196FB8},
                                             {0x80196FB8, 2, Branch, 0x80197048, 0x80196FC0},
                                             {0x80196FC0, 3, Branch, 0x80197048, 0x80196FCC},
                                             {0x80196FCC, 7, Branch, 0x80197048, 0x80196FE8},
                                             {0x80196FE8, 6, Continue, 0, 0x80197000},
                                             {0x80197000, 2, Call, 0x800102E8, 0x80197008},
                                             {0x80197008, 15, Branch, 0x80197000, 0x80197044},
                                             {0x80197044, 1, Continue, 0, 0x80197048},
                                             {0x80197048, 6, Branch, 0x80196F68, 0x80197060},
                                             {0x80197060, 7, Branch, 0x80196F5C, 0x8019707C},
                                             {0x8019707C, 3, Continue, 0, 0x80197088},
                                             {0x80197088, 2, Continue, 0, 0x80197090},
                                             {0x80197090, 60, Call, 0x80089364, 0x80197180},
                                             {0x80197180, 5, Call, 0x80089334, 0x80197194},
                                             {0x80197194, 6, Call, 0x8008F5C4, 0x801971AC},
                                             {0x801971AC, 7, Branch, 0x80197090, 0x801971C8},
                                             {0x801971C8, 6, Branch, 0x80197088, 0x801971E0},
                                             {0x801971E0, 12, Branch, 0x80197220, 0x80197210},
                                             {0x80197210, 4, Continue, 0, 0x80197220},
                                             {0x80197220, 10, Return, 31, 0},
                                         }};

// The block of func_80196F00 that calls the unaligned helpers, and its four groups of eight calls: the
// loads through the group's base register into registers 9 and 10, the stores relative to register 29.
inline constexpr uint32_t kHelperBlock = 0x80197090;
inline constexpr uint32_t kHelperGroupBases[] = {2, 3, 2, 8};

} // namespace ovl194a
