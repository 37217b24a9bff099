// Analysis of small hand-made overlays: bodies, blocks, secondary entries, alias blocks, exits, fetches.
#include "mips_words.h"
#include "psx_translator/analysis.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

using namespace words;
constexpr uint32_t B = 0x80100000;

Analysis analyse_words(const std::vector<uint32_t> &list, std::vector<uint32_t> entries) {
    return analyse({B, image_of(list), std::move(entries)});
}

std::vector<Block> blocks(std::initializer_list<std::pair<uint32_t, uint32_t>> list) {
    std::vector<Block> result;
    for (auto [offset, count] : list)
        result.push_back({B + offset, count});
    return result;
}

std::vector<std::string> names(const Analysis &analysis) {
    std::vector<std::string> result;
    for (const Function &f : analysis.functions)
        result.push_back(function_name(f));
    return result;
}

TEST(Analysis, EntryAtBasePlusFourWithReturnIsOneFunctionOfOneBlock) {
    // The word at the base belongs to no function and is never looked at.
    const Analysis a = analyse_words({syscall, addiu(v0, zero, 1), jr(ra), nop}, {B + 4});
    ASSERT_EQ(names(a), std::vector<std::string>{"func_80100004"});
    EXPECT_EQ(a.functions[0].blocks, blocks({{4, 3}}));
    EXPECT_EQ(a.functions[0].body_end, B + 0x10);
}

TEST(Analysis, LoadBaseEntryFallingIntoTheNextEntryOwnsIt) {
    const Analysis a = analyse_words({mult(a0, a1), addiu(v0, zero, 1), jr(ra), nop}, {B + 4, B});
    ASSERT_EQ(names(a),
              (std::vector<std::string>{"func_80100000", "psx_alias_body_80100000", "func_80100004"}));
    const Function &owner = a.functions[0], &alias = a.functions[1], &trampoline = a.functions[2];
    EXPECT_EQ(owner.blocks, blocks({{0, 4}})); // not cut at the secondary entry
    EXPECT_EQ(alias.blocks, blocks({{4, 3}}));
    EXPECT_EQ(alias.reported_address, B + 4);
    EXPECT_EQ(alias.secondary_entries, std::vector<uint32_t>{B + 4});
    EXPECT_EQ(trampoline.kind, FunctionKind::Trampoline);
    EXPECT_EQ(trampoline.owner, B);
    EXPECT_EQ(owner.hooks.muldiv, 1u);
    EXPECT_EQ(alias.hooks.muldiv, 0u);
}

TEST(Analysis, BlocksStartAtTargetsAndAfterDelaySlotsAndAlignmentWordsStayOut) {
    const Analysis a = analyse_words(
        {
            beq(a0, zero, B + 0x00, B + 0x10), nop, // forward branch
            jal(0x80026BE8), nop,                   // call into the main program
            addiu(v0, zero, 1),                     // 0x10: target and return address
            bne(v0, zero, B + 0x14, B + 0x10), nop, // backward branch to its own block
            jr(ra), nop,                            // 0x1C
            syscall,                                // 0x24: alignment, reached by nothing
            jr(ra), nop,                            // 0x28: the next function
        },
        {B, B + 0x28});
    ASSERT_EQ(a.functions.size(), 2u);
    const Function &f = a.functions[0];
    EXPECT_EQ(f.blocks, blocks({{0x00, 2}, {0x08, 2}, {0x10, 3}, {0x1C, 2}}));
    EXPECT_EQ(f.body_end, B + 0x24);
    ASSERT_EQ(f.exits.size(), 2u);
    EXPECT_EQ(f.exits[0].kind, ExitKind::Call);
    EXPECT_EQ(f.exits[0].at, B + 0x08);
    EXPECT_EQ(f.exits[0].target, 0x80026BE8u);
    EXPECT_EQ(f.exits[0].return_address, B + 0x10);
    EXPECT_EQ(f.exits[1].kind, ExitKind::RegisterJump);
    EXPECT_EQ(f.exits[1].target_register, unsigned(ra));
    EXPECT_EQ(f.icache_fetches, (std::vector<uint32_t>{B, B + 0x08, B + 0x10, B + 0x1C, B + 0x20}));
    EXPECT_EQ(a.functions[1].blocks, blocks({{0x28, 2}}));
}

TEST(Analysis, BranchPastTheFirstReturnExtendsTheBody) {
    const Analysis a =
        analyse_words({beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop}, {B});
    EXPECT_EQ(a.functions[0].blocks, blocks({{0x00, 2}, {0x08, 2}, {0x10, 3}}));
}

// Steps run together up to the next host call: a load (which has no step), the host call a template makes
// after its step, a fetch inside the block, and the closing transfer's decision after its delay slot. A
// lone step between two host calls makes no run.
TEST(Analysis, StepRunsEndAtEveryHostCall) {
    const Analysis a = analyse_words(
        {
            addiu(v0, zero, 1), addu(v1, v0, v0), sw(v1, 0, a0), // 0x00: the store's write ends the run
            addiu(a1, a1, 1),                                    // 0x0C: alone before the line fetch
            addu(v0, v1, a1), mult(a0, a1),                      // 0x10: the multiply's latency query
            lw(t0, 0, a0), addiu(t1, t0, 1),                     // 0x18: alone between load and fetch
            addiu(v0, v0, 1), jr(ra), addu(v0, v0, t1),          // 0x20: through the delay slot
        },
        {B});
    ASSERT_EQ(a.functions[0].flow.size(), 1u);
    EXPECT_EQ(a.functions[0].flow[0].step_runs,
              (std::vector<StepRun>{{B + 0x00, {0x05u, 0x0Cu, 0x18u}},
                                    {B + 0x10, {0x2Cu, 0x30u}},
                                    {B + 0x20, {0x04u, 0x80000001u, 0x204u}}}));
}

// A body runs up to the next entry, less the words after its final jump and delay slot that no branch
// of the body reaches; code that runs on into an entry makes it a secondary entry.
TEST(Analysis, BodyShapes) {
    struct Case {
        const char *what;
        std::vector<uint32_t> words;
        std::vector<uint32_t> entries;
        std::vector<std::pair<uint32_t, uint32_t>> first_blocks; // (offset, count) of the first function
        uint32_t first_end;                                      // offset of its body's end
        size_t functions;
    };
    const Case cases[] = {
        {"code after an early return, a jump straddling the next entry left out",
         {jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop, nop, nop, jr(ra), nop, jr(ra), nop},
         {B, B + 0x20},
         {{0x00, 2}, {0x08, 3}},
         0x14,
         2},
        {"final jump's delay slot right before the next entry",
         {jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop, jr(ra), nop},
         {B, B + 0x14},
         {{0x00, 2}, {0x08, 3}},
         0x14,
         2},
        {"a branch reaching past the final jump runs on into the next entry",
         {beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop},
         {B, B + 0x14},
         {{0x00, 2}, {0x08, 2}, {0x10, 3}},
         0x1C,
         3}, // the owner, its alias body and the trampoline
        {"a branch past the next entry reaches nothing of the body",
         {beq(a0, zero, B, B + 0x18), nop, jr(ra), nop, nop, jr(ra), nop},
         {B, B + 0x14},
         {{0x00, 2}, {0x08, 2}},
         0x10,
         2},
        {"no final jump before the next entry",
         {addiu(v0, zero, 1), addiu(v0, v0, 1), jr(ra), nop},
         {B, B + 4},
         {{0x00, 4}},
         0x10,
         3},
        {"alignment after the last body up to the image's end",
         {addiu(v0, zero, 1), jr(ra), nop, nop, nop},
         {B},
         {{0x00, 3}},
         0x0C,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Analysis a = analyse_words(c.words, c.entries);
        ASSERT_EQ(a.functions.size(), c.functions);
        std::vector<Block> expected;
        for (auto [offset, count] : c.first_blocks)
            expected.push_back({B + offset, count});
        EXPECT_EQ(a.functions[0].blocks, expected);
        EXPECT_EQ(a.functions[0].body_end, B + c.first_end);
    }
}

TEST(Analysis, BranchTargetsOutsideTheFunctionAreExits) {
    // Forward past the next entry, and backward before the entry.
    const Analysis a = analyse_words(
        {bne(a0, zero, B, B + 0x14), nop, jr(ra), nop, beq(a0, zero, B + 0x10, B), nop, jr(ra), nop},
        {B, B + 0x10});
    ASSERT_EQ(a.functions.size(), 2u);
    for (const auto &[function, target] : {std::pair{0, B + 0x14}, std::pair{1, B}}) {
        const Function &f = a.functions[function];
        ASSERT_EQ(f.exits.size(), 2u);
        EXPECT_EQ(f.exits[0].kind, ExitKind::Branch);
        EXPECT_EQ(f.exits[0].target, target);
        EXPECT_EQ(f.blocks.size(), 2u);
    }
}

TEST(Analysis, AliasBodyStartsWhereABackwardBranchFromTheEntryLeads) {
    const Analysis a = analyse_words(
        {
            addiu(v0, zero, 0), addiu(v0, v0, 1),   // 0x04: loop head
            addiu(a0, a0, -1),                      // 0x08: secondary entry inside the loop block
            bne(a0, zero, B + 0x0C, B + 0x04), nop, //
            jr(ra), nop,                            // 0x14
        },
        {B, B + 0x08});
    ASSERT_EQ(a.functions.size(), 3u);
    EXPECT_EQ(a.functions[0].blocks, blocks({{0x00, 1}, {0x04, 4}, {0x14, 2}}));
    const Function &alias = a.functions[1];
    EXPECT_EQ(alias.blocks, blocks({{0x04, 4}, {0x08, 3}, {0x14, 2}}));
    EXPECT_EQ(alias.reported_address, B + 0x08);
    EXPECT_TRUE(alias.exits.size() == 1 && alias.exits[0].kind == ExitKind::RegisterJump);
}

// A switch over a0 through a jump table: the table at the base (three words), the function at +0x20 with
// the JR at +0x40, case 0x48 a block start (the bound's branch target) and case 0x4C a landing.
struct Switch {
    std::vector<uint32_t> table{B + 0x48, B + 0x4C, B + 0x48};
    int32_t table_offset = 0; // the ADDIU's low half
    uint32_t bound = sltiu(v0, a0, 3);
    unsigned jump_register = v0;

    std::vector<uint32_t> words() const {
        std::vector<uint32_t> w = table;
        w.resize(8, nop);
        const std::vector<uint32_t> code = {
            bound,                             // 0x20
            beq(v0, zero, B + 0x24, B + 0x48), //
            sll(v0, a0, 2),                    //
            lui(at, 0x8010),                   // 0x2C
            addiu(at, at, table_offset),       //
            addu(v0, v0, at),                  //
            lw(v0, 0, v0),                     //
            nop,                               //
            jr(jump_register),                 // 0x40
            nop,                               //
            addiu(v1, zero, 1),                // 0x48
            jr(ra),                            // 0x4C
            nop,                               //
        };
        w.insert(w.end(), code.begin(), code.end());
        return w;
    }
};

TEST(Analysis, JumpTablesBecomeDispatchLists) {
    struct Case {
        const char *what;
        Switch shape;
        std::vector<DispatchList> given;
        std::optional<DispatchSite> site;
    };
    const DispatchSite read{B + 0x40, DispatchSource::Image, {B + 0x48, B + 0x4C}};
    const Case cases[] = {
        {"the table read, a shared case once", {}, {}, read},
        {"a manifest list takes over",
         {},
         {{B + 0x40, {B + 0x4C}}},
         {{B + 0x40, DispatchSource::Manifest, {B + 0x4C}}}},
        {"the table running past the image", {.table_offset = 0x4C}, {}, std::nullopt},
        {"a table word outside the function", {.table = {B + 0x48, B + 0x10}}, {}, std::nullopt},
        {"no bound before the scaling", {.bound = addiu(v0, a0, 3)}, {}, std::nullopt},
        {"the JR through a register the table load does not write", {.jump_register = a1}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Analysis a = analyse({B, image_of(c.shape.words()), {B + 0x20}, c.given});
        const Function &f = a.functions[0];
        ASSERT_EQ(f.blocks, blocks({{0x20, 3}, {0x2C, 7}, {0x48, 3}}));
        if (!c.site) {
            EXPECT_TRUE(f.dispatch_sites.empty());
            EXPECT_EQ(f.flow[1].edges, (std::vector<Edge>{{EdgeKind::Exit, std::nullopt}}));
            continue;
        }
        ASSERT_EQ(f.dispatch_sites, std::vector<DispatchSite>{*c.site});
        std::vector<Edge> edges;
        for (uint32_t target : c.site->targets)
            edges.push_back({EdgeKind::DispatchHit, target});
        edges.push_back({EdgeKind::Exit, std::nullopt});
        EXPECT_EQ(f.flow[1].edges, edges);
        EXPECT_EQ(f.landings, std::vector<uint32_t>{B + 0x4C});
        EXPECT_TRUE(f.fetches_inside_block(B + 0x4C));
    }
}

TEST(Analysis, AliasBodyTakesTheOwnerBlockOfALandingItsEntryReaches) {
    // The entry at +0x10 jumps through a0 to the landing at +0x8 inside the owner's first block.
    const Analysis a = analyse(
        {B,
         image_of({addiu(v0, zero, 1), addiu(v0, v0, 1), addiu(v0, v0, 2), nop, jr(a0), nop, jr(ra), nop}),
         {B, B + 0x10},
         {{B + 0x10, {B + 0x08}}}});
    ASSERT_EQ(a.functions.size(), 3u);
    EXPECT_EQ(a.functions[0].blocks, blocks({{0x00, 6}, {0x18, 2}}));
    const Function &alias = a.functions[1];
    EXPECT_EQ(alias.blocks, blocks({{0x00, 6}, {0x10, 2}}));
    EXPECT_EQ(alias.landings, std::vector<uint32_t>{B + 0x08});
    EXPECT_EQ(alias.dispatch_sites.size(), 1u);
}

TEST(Analysis, AliasBodyFetchesBeforeALandingOfAnOwnerSiteItDoesNotHold) {
    // The owner's JR at +0x20 lands at +0x34; the entry at +0x2C, which the branch at +0x4 runs into, reaches
    // that landing without the JR.
    std::vector<uint32_t> words(15, nop);
    words[0] = addiu(v0, zero, 1);
    words[1] = beq(v0, zero, B + 0x04, B + 0x28);
    words[8] = jr(v0);
    words[10] = addiu(v1, zero, 1);
    words[11] = addiu(v1, v1, 1); // +0x2C, the secondary entry
    words[12] = addiu(v1, v1, 2);
    words[13] = jr(ra); // +0x34, the landing
    const Analysis a = analyse({B, image_of(words), {B, B + 0x2C}, {{B + 0x20, {B + 0x28, B + 0x34}}}});
    ASSERT_EQ(a.functions.size(), 3u);
    const Function &owner = a.functions[0], &alias = a.functions[1];
    EXPECT_EQ(alias.blocks, blocks({{0x2C, 4}}));
    EXPECT_TRUE(alias.dispatch_sites.empty());
    for (const Function *f : {&owner, &alias}) {
        SCOPED_TRACE(function_name(*f));
        EXPECT_NE(std::find(f->icache_fetches.begin(), f->icache_fetches.end(), B + 0x34),
                  f->icache_fetches.end());
        EXPECT_TRUE(f->fetches_inside_block(B + 0x34));
    }
}

} // namespace
} // namespace psx::translator
