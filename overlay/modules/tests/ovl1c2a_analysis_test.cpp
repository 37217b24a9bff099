// Module ovl1c2-a as the translator analyses it, from its manifest and its built fixture image, against
// the module's tables: the blocks of both functions, every call and its target, the returns, the two
// dispatch sites with their lists and where each list comes from, the jump table among the overlay's first
// 48 bytes, the hooked instruction kinds by function and the per-function host-call places.
#include "analysis_input.h"
#include "exemplar_module_files.h"
#include "ovl1c2a_tables.h"
#include "psx_common/hex_text.h"
#include "psx_translator/op_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace psx::translator {
namespace {

using namespace ovl1c2a;

// Expected figures for one function, written by hand and independent of the analysis they are
// compared with. The blocks are held by pointer to the module's shared tables, so kFunctions
// copies only addresses and the lists are read when a test runs.
struct FunctionTotals {
    const char *name;
    const std::vector<BlockRow> *blocks;
    uint32_t instructions;
    // Holds just the kinds that have a hook, and is compared as a whole map: a kind missing here
    // fails the test as surely as a wrong count, and an entry of 0 could never match.
    std::map<Kind, unsigned> hooked_kinds;
    unsigned equality_branches, bltz;
    // Loads and stores can be checked against the kinds above: func_801C2030 has 17 Lw + 4 Lbu =
    // 21 loads and 16 Sw + 2 Sh + 7 Sb = 25 stores.
    unsigned fetch_places, loads, stores;
};

// Kept in address order, since the first test pairs row i with the i-th analysed function.
const FunctionTotals kFunctions[] = {
    {"func_801C2030",
     &kBlocks801C2030,
     126,
     {{Kind::Addiu, 24},
      {Kind::Addu, 12},
      {Kind::And, 1},
      {Kind::Ori, 2},
      {Kind::Lui, 5},
      {Kind::Sll, 3},
      {Kind::Sltiu, 1},
      {Kind::Lw, 17},
      {Kind::Lbu, 4},
      {Kind::Sw, 16},
      {Kind::Sh, 2},
      {Kind::Sb, 7}},
     5,
     1,
     45,
     21,
     25},
    {"func_801C2228",
     &kBlocks801C2228,
     519,
     {{Kind::Addiu, 79}, {Kind::Addu, 63}, {Kind::Subu, 6}, {Kind::And, 2},  {Kind::Andi, 4},
      {Kind::Or, 3},     {Kind::Ori, 8},   {Kind::Xori, 1}, {Kind::Nor, 2},  {Kind::Lui, 17},
      {Kind::Sll, 33},   {Kind::Sra, 6},   {Kind::Sllv, 4}, {Kind::Srav, 1}, {Kind::Sltiu, 8},
      {Kind::Mult, 2},   {Kind::Mfhi, 2},  {Kind::Lw, 13},  {Kind::Lh, 5},   {Kind::Lhu, 12},
      {Kind::Lbu, 53},   {Kind::Sw, 8},    {Kind::Sh, 8},   {Kind::Sb, 29}},
     39,
     0,
     209,
     83,
     45},
};

// GoogleTest builds a new fixture for every test, so no test sees state left by another.
class Ovl1C2AAnalysis : public ::testing::Test, protected ModuleAnalysis {
  protected:
    Ovl1C2AAnalysis() : ModuleAnalysis(PSX_OVL1C2_A_MANIFEST, PSX_OVL1C2_A_IMAGE) {}

    // Looks a function up by its start address and returns a reference into the fixture's
    // analysis, good for the length of the test.
    const Function &function(uint32_t address) const {
        for (const Function &f : analysis.functions)
            if (f.address == address) return f;
        // ASSERT macros need a void function, so an unknown address is reported by throwing, which
        // ends the test before a wrong function is used.
        throw std::logic_error("no function at " + hex8(address));
    }
};

TEST_F(Ovl1C2AAnalysis, TwoFunctionsWithTheirBlocks) {
    ASSERT_EQ(analysis.functions.size(), 2u); // no trampoline, no alias body
    uint32_t next = 0x801C2030;
    for (size_t i = 0; i < 2; ++i) {
        const Function &f = analysis.functions[i];
        const FunctionTotals &expected = kFunctions[i];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(function_name(f), expected.name);
        EXPECT_EQ(f.address, next); // the second starts where the first ends
        EXPECT_EQ(f.blocks.size(), expected.blocks->size());
        // Stops at the shorter list, so a differing number of blocks is reported above without
        // reading past either end.
        for (size_t b = 0; b < std::min(f.blocks.size(), expected.blocks->size()); ++b) {
            const BlockRow &row = (*expected.blocks)[b];
            EXPECT_EQ(f.blocks[b], (Block{row.address, row.count})) << "block " << hex8(row.address);
        }
        ASSERT_FALSE(f.blocks.empty());
        // end() is the address just past the last instruction: (0x801C2228 - 0x801C2030) / 4 = 126
        // for the first function.
        EXPECT_EQ((f.blocks.back().end() - f.address) / 4, expected.instructions);
        next = f.blocks.back().end();
    }
}

TEST_F(Ovl1C2AAnalysis, CallsReturnsAndRegisterExits) {
    // Sets of site and target, so the order of the table's rows does not matter. They collect the
    // calls of both functions and are compared once, after the loop.
    std::set<std::pair<uint32_t, uint32_t>> expected_calls, calls;
    for (const CallRow &row : kCalls)
        expected_calls.insert({row.site, row.target});
    for (const Function &f : analysis.functions) {
        SCOPED_TRACE(function_name(f));
        std::vector<uint32_t> register_exits;
        for (const Exit &exit : f.exits) {
            if (exit.kind == ExitKind::Call) {
                calls.insert({exit.at, *exit.target});
                // The call is at + 0 and its delay slot at + 4, so the callee returns to + 8. That
                // address has to start a block or the function could not be resumed there.
                EXPECT_TRUE(f.has_block(exit.at + 8)) << "return address of the call at " << hex8(exit.at);
                continue;
            }
            ASSERT_EQ(exit.kind, ExitKind::RegisterJump) << hex8(exit.at);
            register_exits.push_back(exit.at);
            // The return through ra, or a switch's miss through v0.
            EXPECT_EQ(exit.target_register, f.address == 0x801C2030 || exit.at == 0x801C2A3C ? 31u : 2u);
        }
        // Compared in order. The first two exits of func_801C2228 are its switch sites, left when
        // the value read is not in the list; the last one is its return.
        const std::vector<uint32_t> expected_exits =
            f.address == 0x801C2030 ? std::vector<uint32_t>{0x801C2220}
                                    : std::vector<uint32_t>{0x801C2274, 0x801C24C8, 0x801C2A3C};
        EXPECT_EQ(register_exits, expected_exits);
    }
    EXPECT_EQ(calls, expected_calls);
}

TEST_F(Ovl1C2AAnalysis, DispatchSitesTheirListsAndWhereTheyComeFrom) {
    const Function &f = function(0x801C2228);
    ASSERT_EQ(f.dispatch_sites.size(), std::size(kDispatchSites));
    for (size_t i = 0; i < f.dispatch_sites.size(); ++i) {
        const DispatchSite &site = f.dispatch_sites[i];
        SCOPED_TRACE(hex8(site.site));
        EXPECT_EQ(site.site, kDispatchSites[i].site);
        EXPECT_EQ(site.targets, kDispatchSites[i].targets);
        for (uint32_t target : site.targets)
            EXPECT_TRUE(f.has_block(target)) << hex8(target);
        EXPECT_TRUE(
            std::count(site.targets.begin(), site.targets.end(), site.site + 8)); // after the delay slot
        EXPECT_EQ(decode(image.word(site.site - 8)).kind, Kind::Lw); // the table read two instructions before
    }
    EXPECT_TRUE(f.landings.empty());
    EXPECT_TRUE(function(0x801C2030).dispatch_sites.empty());
    // Both lists are read from the image: the first switch's table lies after the code, which the body
    // ends before, the second's in the overlay's first 48 bytes.
    EXPECT_EQ(f.body_end, 0x801C2A44u);
    const std::pair<uint32_t, uint32_t> tables[] = {{0x801C2A44, 0x801C2A58}, {0x801C2000, 0x801C2030}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(f.dispatch_sites[i].source, DispatchSource::Image);
        std::set<uint32_t> in_table;
        for (uint32_t address = tables[i].first; address < tables[i].second; address += 4)
            if (f.has_block(image.word(address))) in_table.insert(image.word(address));
        EXPECT_EQ(std::vector<uint32_t>(in_table.begin(), in_table.end()), kDispatchSites[i].targets);
    }
}

TEST_F(Ovl1C2AAnalysis, HookedKindsBranchesAndHostCallPlacesPerFunction) {
    for (const FunctionTotals &expected : kFunctions) {
        SCOPED_TRACE(expected.name);
        const Function &f = function(expected.blocks->front().address);
        std::map<Kind, unsigned> hooked;
        unsigned equality = 0, bltz = 0, loads = 0, stores = 0;
        // Walks every instruction of every block, delay slots included, because the block counts
        // include them.
        for (const Block &block : f.blocks)
            for (uint32_t pc = block.address; pc < block.end(); pc += 4) {
                const Instruction in = at(pc);
                const OpRow &row = op_row(in.kind);
                // The entry is created on the first hit, so kinds without a hook leave no zero
                // entries to upset the map comparison.
                if (row.hook != Hook::None) ++hooked[in.kind];
                equality += in.kind == Kind::Beq || in.kind == Kind::Bne;
                bltz += in.kind == Kind::Bltz;
                // Counted by the row's template, not its hook, so these totals do not depend on
                // the hooked kinds.
                loads += row.tmpl == Template::Load;
                stores += row.tmpl == Template::Store;
            }
        EXPECT_EQ(hooked, expected.hooked_kinds);
        EXPECT_EQ(equality, expected.equality_branches);
        EXPECT_EQ(bltz, expected.bltz);
        EXPECT_EQ(f.icache_fetches.size(), expected.fetch_places);
        EXPECT_EQ(loads, expected.loads);
        EXPECT_EQ(stores, expected.stores);
    }
}

TEST_F(Ovl1C2AAnalysis, EachProductIsReadTwoInstructionsLaterInItsBlock) {
    const Function &f = function(0x801C2228);
    unsigned products = 0;
    for (const Block &block : f.blocks)
        for (uint32_t pc = block.address; pc < block.end(); pc += 4)
            if (at(pc).kind == Kind::Mult) {
                ++products;
                // Checked apart from the kind: an Mfhi at + 8 that belonged to the next block
                // would still match the line below.
                EXPECT_LT(pc + 8, block.end()) << hex8(pc);
                EXPECT_EQ(at(pc + 8).kind, Kind::Mfhi) << hex8(pc);
            }
    // Without this total the test would pass if no Mult were found at all.
    EXPECT_EQ(products, 2u);
}

TEST_F(Ovl1C2AAnalysis, TheBltzGoesOnToTheCallAfterItOrPastIt) {
    const Function &f = function(0x801C2030);
    // Matches address and count together, so a block of another length is not found either.
    const auto block = std::find(f.blocks.begin(), f.blocks.end(), Block{0x801C2190, 4});
    ASSERT_NE(block, f.blocks.end());
    // The flow list runs parallel to the blocks, so the block's index selects its entry.
    const BlockFlow &flow = f.flow[block - f.blocks.begin()];
    // The block ends at 0x801C2190 + 4 * 4 = 0x801C21A0, which is the way on when the branch is
    // not taken. The comparison fixes the order too, Taken first, and allows no third edge.
    EXPECT_EQ(flow.edges,
              (std::vector<Edge>{{EdgeKind::Taken, 0x801C21A8}, {EdgeKind::NotTaken, 0x801C21A0}}));
}

} // namespace
} // namespace psx::translator
