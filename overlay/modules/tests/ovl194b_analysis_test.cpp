// Module ovl194-b as the translator analyses it, from its manifest and its built fixture image, against
// the module's tables: per function its blocks with their counts, how each block is left (the branch or
// jump and its target, the call and its return address, the return through ra, or the fall-through) and
// the kind of its delay slot; per function and for the module the totals of instructions, kinds, steps,
// hook sites, prologues, line fetches and exits.
#include "analysis_input.h"
#include "exemplar_module_files.h"
#include "ovl194b_tables.h"
#include "psx_common/hex_text.h"
#include "psx_translator/op_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace psx::translator {
namespace {

using namespace ovl194b;

// Per function: exits into this module, into the main program, and through register 31.
struct ExitCounts {
    // A call counts as `module` or `main` by its target address; `ra` counts the register jumps,
    // whose target can't be read from the code.
    unsigned module, main, ra;
    bool operator==(const ExitCounts &) const = default;
};
// The columns add up to the module totals checked below: 5 calls inside the module plus 34 into
// the main program make 39, and one return each makes 6.
const std::map<std::string, ExitCounts> kExitsPerFunction = {
    {"func_80194004", {3, 2, 1}}, {"func_80194080", {0, 0, 1}}, {"func_8019409C", {2, 23, 1}},
    {"func_801942DC", {0, 5, 1}}, {"func_801943A4", {0, 3, 1}}, {"func_801943E4", {0, 1, 1}},
};

// The whole map is compared, so a kind that turns up in the module but has no entry here fails
// too. The counts add up to 269, the module's instruction total.
const std::map<Kind, unsigned> kKindCounts = {
    {Kind::Addiu, 68}, {Kind::Lui, 23}, {Kind::Addu, 22}, {Kind::And, 7},  {Kind::Andi, 3}, {Kind::Ori, 3},
    {Kind::Or, 1},     {Kind::Subu, 1}, {Kind::Sltiu, 1}, {Kind::Lw, 23},  {Kind::Lhu, 2},  {Kind::Lbu, 2},
    {Kind::Sw, 20},    {Kind::Sb, 7},   {Kind::Sh, 1},    {Kind::Nop, 21}, {Kind::Jal, 39}, {Kind::Beq, 11},
    {Kind::Bne, 6},    {Kind::Jr, 6},   {Kind::J, 2},
};

// Distinct targets only: the 34 calls into the main program share these 11 addresses.
const std::set<uint32_t> kMainProgramTargets = {0x8002A35C, 0x8002F2F8, 0x80031F50, 0x8003203C,
                                                0x80032070, 0x800321C4, 0x80078930, 0x800790F0,
                                                0x800791F0, 0x800792FC, 0x80080484};

// gtest builds a new fixture for each test, so every test starts from its own analysis. Protected
// inheritance still lets the test bodies, which are derived classes, reach the base's members.
class Ovl194BAnalysis : public ::testing::Test, protected ModuleAnalysis {
  protected:
    Ovl194BAnalysis() : ModuleAnalysis(PSX_OVL194_B_MANIFEST, PSX_OVL194_B_IMAGE) {}
};

// The result is compared as a vector, so the order of the edges counts: the exit or taken edge
// first, then the one that goes on behind the delay slot.
std::vector<Edge> expected_edges(const BlockRow &row) {
    switch (row.leaves) {
    case Call:
        // The delay slot at `at + 4` belongs to the call, so control comes back at `at + 8`: a
        // call at 0x80194010 would return to 0x80194018.
        return {{EdgeKind::Exit, row.target}, {EdgeKind::CallReturn, row.at + 8}};
    case Beq:
    case Bne:
        return {{EdgeKind::Taken, row.target}, {EdgeKind::NotTaken, row.at + 8}};
    case Jump:
        return {{EdgeKind::Taken, row.target}};
    case Return:
        // The target is whatever ra holds at run time, so the edge carries no address.
        return {{EdgeKind::Exit, std::nullopt}};
    case Continue:
        return {{EdgeKind::FallThrough, row.target}};
    }
    return {};
}

// Continue has no transfer instruction and maps to Unknown; the block test skips such rows before
// it gets here.
Kind transfer_kind(Leaves leaves) {
    switch (leaves) {
    case Call:
        return Kind::Jal;
    case Beq:
        return Kind::Beq;
    case Bne:
        return Kind::Bne;
    case Jump:
        return Kind::J;
    case Return:
        return Kind::Jr;
    case Continue:
        break;
    }
    return Kind::Unknown;
}

Template delay_template(DelaySlot slot) {
    switch (slot) {
    case Alu:
        return Template::Alu;
    case Store:
        return Template::Store;
    case Nop:
        return Template::Nop;
    case None:
        break;
    }
    return Template::None;
}

TEST_F(Ovl194BAnalysis, SixFunctionsTileTheOverlayFromBasePlusFour) {
    ASSERT_EQ(analysis.functions.size(), std::size(kOvl194B)); // no trampoline, no alias body
    // `next` is where the coming function must start. Each pass moves it to the end of the last
    // block, so a gap or an overlap between functions fails at the following address check.
    uint32_t next = 0x80194004;
    for (size_t i = 0; i < std::size(kOvl194B); ++i) {
        const Function &f = analysis.functions[i];
        SCOPED_TRACE(kOvl194B[i].name);
        EXPECT_EQ(function_name(f), kOvl194B[i].name);
        EXPECT_EQ(f.kind, FunctionKind::Function);
        EXPECT_EQ(f.address, next);
        ASSERT_FALSE(f.blocks.empty());
        EXPECT_EQ((f.blocks.back().end() - f.address) / 4, kOvl194B[i].instructions);
        next = f.blocks.back().end();
    }
    // The end is exclusive: 0x80194438 - 0x80194004 is 0x434 bytes, or 269 instructions.
    EXPECT_EQ(next, 0x80194438u);
}

TEST_F(Ovl194BAnalysis, EveryBlockWithItsCountAndTheWayItIsLeft) {
    ASSERT_EQ(analysis.functions.size(), std::size(kOvl194B));
    for (size_t i = 0; i < std::size(kOvl194B); ++i) {
        const Function &f = analysis.functions[i];
        const FunctionRow &row = kOvl194B[i];
        EXPECT_EQ(f.blocks.size(), row.blocks.size()) << row.name;
        // This one has to stop the test, because the loop below indexes `flow` with block numbers.
        // A wrong block count is only reported, since the loop runs to the shorter of the two
        // lists.
        ASSERT_EQ(f.flow.size(), f.blocks.size()) << row.name;
        // Block by block, so that a mismatch names its block.
        for (size_t b = 0; b < std::min(row.blocks.size(), f.blocks.size()); ++b) {
            const BlockRow &expected = row.blocks[b];
            SCOPED_TRACE(std::string(row.name) + " block " + hex8(expected.address));
            EXPECT_EQ(f.blocks[b], (Block{expected.address, expected.count}));
            EXPECT_EQ(f.flow[b].edges, expected_edges(expected));
            // A block that falls through has neither a transfer nor a delay slot, so the checks
            // below don't apply to it.
            if (expected.leaves == Continue) {
                EXPECT_FALSE(f.flow[b].transfer);
                continue;
            }
            EXPECT_EQ(f.flow[b].transfer, expected.at);
            const Instruction transfer = at(expected.at);
            EXPECT_EQ(transfer.kind, transfer_kind(expected.leaves));
            if (expected.leaves == Return) {
                EXPECT_EQ(transfer.rs(), 31u);
            }
            EXPECT_EQ(op_row(at(expected.at + 4).kind).tmpl, delay_template(expected.delay)) << "delay slot";
        }
    }
}

TEST_F(Ovl194BAnalysis, ExitsPerFunctionAndForTheModule) {
    unsigned calls = 0, returns = 0;
    std::set<uint32_t> main_targets;
    for (const Function &f : analysis.functions) {
        SCOPED_TRACE(function_name(f));
        ExitCounts counts{0, 0, 0};
        for (const Exit &exit : f.exits) {
            if (exit.kind == ExitKind::RegisterJump) {
                EXPECT_EQ(exit.target_register, 31u);
                ++counts.ra;
                continue;
            }
            ASSERT_EQ(exit.kind, ExitKind::Call);
            ASSERT_TRUE(exit.target && exit.return_address);
            EXPECT_EQ(*exit.return_address, exit.at + 8);
            // The caller comes back in the middle of the function, so the return address must
            // itself start a block.
            EXPECT_TRUE(f.has_block(*exit.return_address)) << hex8(exit.at);
            // Half-open range of the module's code. Any other target counts as main program, and
            // the comparison with the set of known targets then catches a stray address.
            if (*exit.target >= 0x80194000 && *exit.target < 0x80194438) {
                ++counts.module;
            } else {
                ++counts.main;
                main_targets.insert(*exit.target);
            }
        }
        EXPECT_EQ(counts, kExitsPerFunction.at(function_name(f)));
        calls += counts.module + counts.main;
        returns += counts.ra;
    }
    EXPECT_EQ(calls, 39u);
    EXPECT_EQ(returns, 6u);
    EXPECT_EQ(main_targets, kMainProgramTargets);
}

TEST_F(Ovl194BAnalysis, ModuleTotalsOfKindsStepsHooksProloguesAndLineFetches) {
    std::map<Kind, unsigned> kinds;
    unsigned instructions = 0, loads = 0, prologues = 0, inside_fetches = 0;
    HookCounts hooks;
    for (const Function &f : analysis.functions) {
        for (const Block &block : f.blocks)
            for (uint32_t pc = block.address; pc < block.end(); pc += 4) {
                const Instruction in = at(pc);
                ++kinds[in.kind];
                ++instructions;
                if (op_row(in.kind).tmpl == Template::Load) ++loads;
            }
        prologues += static_cast<unsigned>(f.blocks.size());
        // One line fetch per block is taken off as belonging to its start; what remains are the
        // fetches further inside blocks.
        inside_fetches += static_cast<unsigned>(f.icache_fetches.size() - f.blocks.size());
        hooks.alu += f.hooks.alu;
        hooks.load += f.hooks.load;
        hooks.store += f.hooks.store;
        hooks.muldiv += f.hooks.muldiv;
        hooks.cop2 += f.hooks.cop2;
    }
    EXPECT_EQ(kinds, kKindCounts);
    EXPECT_EQ(instructions, 269u);
    // The loads are 23 Lw, 2 Lhu and 2 Lbu, so 269 - 27 = 242.
    EXPECT_EQ(instructions - loads, 242u); // every instruction but a load makes a step
    // 129 is the sum of the kinds from Addiu to Sltiu in the table above, 27 the loads, and 28 the
    // stores (20 Sw, 7 Sb, 1 Sh).
    EXPECT_EQ(hooks, (HookCounts{129, 27, 28, 0, 0}));
    // The other 85 instructions have no hook: 21 Nop and 64 jumps and branches.
    EXPECT_EQ(hooks.alu + hooks.load + hooks.store, 184u);
    EXPECT_EQ(prologues, 69u);
    EXPECT_EQ(inside_fetches, 49u);
}

} // namespace
} // namespace psx::translator
