// Analysis of small hand-made overlays: bodies, blocks, secondary entries, alias blocks, exits, fetches.
#include "psx_common/mips_encoding.h"
#include "psx_translator/analysis.h"
#include "psx_translator/mips.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

using namespace mips;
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

// A body ends after the delay slot of the first final transfer (J, JR, or a branch whose decision is fixed)
// past which nothing of the body reaches below the next entry; the words after it are never decoded. Code
// that runs on into an entry makes it a secondary entry.
TEST(Analysis, BodyShapes) {
    struct Case {
        const char *what;
        std::vector<uint32_t> words;
        std::vector<uint32_t> entries;
        std::vector<std::pair<uint32_t, uint32_t>> first_blocks; // (offset, count) of the first function
        uint32_t first_end;                                      // offset of its body's end
        size_t functions;
    };
    constexpr uint32_t no_instruction = 0xFC000000; // opcode 0x3F
    constexpr uint32_t text_as_j = 0x0A2E6B72;      // the bytes "rk.\n", which decode as a J
    const Case cases[] = {
        {"code after an early return that nothing reaches is left out",
         {jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop, jr(ra), nop},
         {B, B + 0x14},
         {{0x00, 2}},
         0x08,
         2},
        {"code a branch reaches past the early return is kept, a jump straddling the next entry is never "
         "read",
         {beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop, nop, jr(ra), jr(ra),
          nop},
         {B, B + 0x24},
         {{0x00, 2}, {0x08, 2}, {0x10, 3}},
         0x1C,
         2},
        {"final jump's delay slot right before the next entry",
         {beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, addiu(v0, zero, 1), jr(ra), nop, jr(ra), nop},
         {B, B + 0x1C},
         {{0x00, 2}, {0x08, 2}, {0x10, 3}},
         0x1C,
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
        {"a branch to exactly the next entry reaches nothing of the body",
         {beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, jr(ra), nop},
         {B, B + 0x10},
         {{0x00, 2}, {0x08, 2}},
         0x10,
         2},
        {"running on into an entry keeps the targets of the words after the earlier final jump",
         {beq(a0, zero, B, B + 0x10), nop, jr(ra), nop, // 0x00: the final jump at 0x08
          beq(a1, zero, B + 0x10, B + 0x20), nop,       // 0x10: past the next entry, runs on into it
          jr(ra), nop,                                  // 0x18: the secondary entry
          addiu(v0, zero, 1), jr(ra), nop},             // 0x20: reached from 0x10
         {B, B + 0x18},
         {{0x00, 2}, {0x08, 2}, {0x10, 2}, {0x18, 2}, {0x20, 3}},
         0x2C,
         3},
        {"no final jump before the next entry",
         {addiu(v0, zero, 1), addiu(v0, v0, 1), jr(ra), nop},
         {B, B + 4},
         {{0x00, 4}},
         0x10,
         3},
        {"a function ending in an unconditional branch, the next function right after it",
         {addiu(v0, v0, 1), beq(zero, zero, B + 0x04, B), nop, jr(ra), nop},
         {B, B + 0x0C},
         {{0x00, 3}},
         0x0C,
         2},
        {"BEQ of a register with itself, BGEZ and BLEZ of register 0 are final too",
         {beq(a0, a0, B, B + 0x18), nop, bgez(zero, B + 0x08, B + 0x18), nop, blez(zero, B + 0x10, B + 0x18),
          nop, jr(ra), nop},
         {B, B + 0x08, B + 0x10, B + 0x18},
         {{0x00, 2}},
         0x08,
         4},
        {"the last function followed by data that decodes as a jump and as no instruction",
         {addiu(v0, zero, 1), jr(ra), nop, text_as_j, no_instruction, text_as_j},
         {B},
         {{0x00, 3}},
         0x0C,
         1},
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

// A switch over a0 through a jump table: the table at the base, the function at +0x20 with the JR at +0x40,
// case 0x48 a block start (the bound's branch target) and case 0x4C a landing. The block from +0x2C to the
// JR's delay slot reads the table; a case may give it in another shape.
struct Switch {
    std::vector<uint32_t> table{B + 0x48, B + 0x4C, B + 0x48};
    uint32_t bound = sltiu(v0, a0, 3);
    uint32_t delay_slot = sll(v0, a0, 2); // of the bound's branch
    std::vector<uint32_t> read = {
        lui(at, 0x8010), addiu(at, at, 0), addu(v0, v0, at), lw(v0, 0, v0), nop, jr(v0), nop,
    };

    std::vector<uint32_t> words() const {
        std::vector<uint32_t> w = table;
        w.resize(8, nop);
        w.insert(w.end(), {bound, beq(v0, zero, B + 0x24, B + 0x48), delay_slot}); // 0x20
        w.insert(w.end(), read.begin(), read.end());                               // 0x2C
        w.insert(w.end(), {addiu(v1, zero, 1), jr(ra), nop});                      // 0x48
        return w;
    }
};

std::vector<Edge> dispatch_edges(const std::vector<uint32_t> &targets) {
    std::vector<Edge> edges;
    for (uint32_t target : targets)
        edges.push_back({EdgeKind::DispatchHit, target});
    edges.push_back({EdgeKind::Exit, std::nullopt});
    return edges;
}

TEST(Analysis, JumpTablesBecomeDispatchLists) {
    struct Case {
        const char *what;
        Switch shape;
        std::vector<DispatchList> given;
        std::vector<uint32_t> targets;            // none: no list
        std::optional<NoListReason> no_list = {}; // when there is no list and no given one
    };
    const std::vector<uint32_t> read_both = {B + 0x48, B + 0x4C};
    const Case cases[] = {
        {"the table read, a shared case once", {}, {}, read_both},
        {"a manifest list takes over", {}, {{B + 0x40, {B + 0x4C}}}, {B + 0x4C}},
        {"the low half folded into the load, the sum in the other order",
         {.read = {lui(at, 0x8010), addu(at, at, v0), lw(v0, 0, at), nop, nop, jr(v0), nop}},
         {},
         read_both},
        {"a nonzero offset of the load",
         {.table = {B + 0x48, B + 0x48, B + 0x48, B + 0x4C},
          .read = {lui(at, 0x8010), addiu(at, at, 0), addu(v0, v0, at), lw(v0, 4, v0), nop, jr(v0), nop}},
         {},
         read_both},
        {"the table word moved to another register",
         {.read = {lui(at, 0x8010), addu(at, at, v0), lw(v0, 0, at), nop, or_(t1, v0, zero), jr(t1), nop}},
         {},
         read_both},
        {"a table word outside the function leaves it as a miss does",
         {.table = {B + 0x48, B + 0x10, 0x80030000}},
         {},
         {B + 0x48}},
        {"no table word in the function",
         {.table = {B + 0x10, B + 0x14, B + 0x18}},
         {},
         {},
         NoListReason::TargetNotInFunction},
        {"a table word in the bound's delay slot",
         {.table = {B + 0x48, B + 0x28, B + 0x48}},
         {},
         {},
         NoListReason::TargetNotInFunction},
        {"a table word not a multiple of 4",
         {.table = {B + 0x48, B + 0x4A, B + 0x48}},
         {},
         {},
         NoListReason::TargetNotInFunction},
        {"the table running past the image",
         {.read = {lui(at, 0x8010), addiu(at, at, 0x4C), addu(v0, v0, at), lw(v0, 0, v0), nop, jr(v0), nop}},
         {},
         {},
         NoListReason::TableOutsideImage},
        {"no bound before the scaling", {.bound = addiu(v0, a0, 3)}, {}, {}, NoListReason::NoBound},
        {"the case register rewritten between the bound and the scaling",
         {.delay_slot = addiu(a0, a0, 1),
          .read = {sll(v0, a0, 2), lui(at, 0x8010), addu(at, at, v0), lw(v0, 0, at), nop, jr(v0), nop}},
         {},
         {},
         NoListReason::NoBound},
        {"the JR through a register the table load does not write",
         {.read = {lui(at, 0x8010), addiu(at, at, 0), addu(v0, v0, at), lw(v0, 0, v0), nop, jr(a1), nop}},
         {},
         {},
         NoListReason::NoTableShape},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint32_t> words = c.shape.words();
        const Analysis a = analyse({B, image_of(words), {B + 0x20}, c.given});
        const Function &f = a.functions[0];
        ASSERT_EQ(f.blocks, blocks({{0x20, 3}, {0x2C, 7}, {0x48, 3}}));
        if (c.targets.empty()) {
            EXPECT_TRUE(f.dispatch_sites.empty());
            EXPECT_EQ(f.flow[1].edges, dispatch_edges({}));
            const unsigned jump_register = decode(words[0x40 / 4]).rs();
            EXPECT_EQ(f.unlisted_jumps, (std::vector<UnlistedJump>{{B + 0x40, jump_register, *c.no_list}}));
            continue;
        }
        ASSERT_EQ(f.dispatch_sites.size(), 1u);
        EXPECT_EQ(f.dispatch_sites[0].site, B + 0x40);
        EXPECT_EQ(f.dispatch_sites[0].source,
                  c.given.empty() ? DispatchSource::Image : DispatchSource::Manifest);
        EXPECT_EQ(f.dispatch_sites[0].targets, c.targets);
        EXPECT_EQ(f.flow[1].edges, dispatch_edges(c.targets));
        EXPECT_TRUE(f.unlisted_jumps.empty());
        const bool lands = std::count(c.targets.begin(), c.targets.end(), B + 0x4C) > 0;
        EXPECT_EQ(f.landings, lands ? std::vector<uint32_t>{B + 0x4C} : std::vector<uint32_t>{});
        EXPECT_EQ(f.fetches_inside_block(B + 0x4C), lands);
    }
}

// A switch inside a loop as a compiler lays it out: the table's address built once before the loop, the
// cases after the function's return, reached only through the table and each closed by a branch back into
// the loop, the table after the code.
struct SwitchInALoop {
    uint32_t first_case = addiu(v0, v0, 1);

    std::vector<uint32_t> words() const {
        // A line of words stands for the code at its address.
        // clang-format off
        return {
            lui(s1, 0x8010), addiu(s1, s1, 0x60), ori(t2, zero, 3), // 0x00
            addiu(v0, zero, 0),                                     // 0x0C
            lbu(a1, 0, a0), addiu(a0, a0, 1), sltu(t0, a1, t2),     // 0x10: the loop
            beq(t0, zero, B + 0x1C, B + 0x38), sll(a1, a1, 2),      // 0x1C
            addu(a1, a1, s1), lw(t1, 0, a1), nop, jr(t1), nop,      // 0x24
            jr(ra), nop,                                            // 0x38
            first_case, beq(zero, zero, B + 0x44, B + 0x10), nop,   // 0x40: case 0
            addiu(v0, v0, 2),                                       // 0x4C: case 1
            addiu(v0, v0, 3), beq(zero, zero, B + 0x54, B + 0x10), nop, // 0x50: case 2
            nop,                                                    // 0x5C
            B + 0x40, B + 0x4C, B + 0x50,                           // 0x60: the table
        };
        // clang-format on
    }
};

TEST(Analysis, CasesAfterTheReturnBelongToTheFunctionThroughItsList) {
    struct Case {
        const char *what;
        SwitchInALoop shape;
        std::vector<DispatchList> given;
        std::optional<DispatchSite> site;
        std::vector<UnlistedJump> unlisted;
    };
    const std::vector<uint32_t> cases_ = {B + 0x40, B + 0x4C, B + 0x50};
    const Case cases[] = {
        {"the table read through the base built before the loop",
         {},
         {},
         {{B + 0x30, DispatchSource::Image, cases_}},
         {}},
        {"the manifest's list", {}, {{B + 0x30, cases_}}, {{B + 0x30, DispatchSource::Manifest, cases_}}, {}},
        {"a case that changes the base on its way back leaves it uncertain",
         {.first_case = addiu(s1, s1, 4)},
         {},
         std::nullopt,
         {{B + 0x30, t1, NoListReason::NoTableShape}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Analysis a = analyse({B, image_of(c.shape.words()), {B}, c.given});
        ASSERT_EQ(a.functions.size(), 1u);
        const Function &f = a.functions[0];
        EXPECT_EQ(f.body_end, B + 0x5C); // the table after the code is never decoded
        EXPECT_EQ(f.blocks, blocks({{0x00, 4}, {0x10, 5}, {0x24, 5}, {0x38, 2}, {0x40, 3}, {0x4C, 4}}));
        EXPECT_EQ(f.dispatch_sites,
                  c.site ? std::vector<DispatchSite>{*c.site} : std::vector<DispatchSite>{});
        EXPECT_EQ(f.landings, c.site ? std::vector<uint32_t>{B + 0x50} : std::vector<uint32_t>{});
        EXPECT_EQ(f.unlisted_jumps, c.unlisted);
    }
}

// The bound taken on each path to the jump, the case number in the same register on both: where the paths
// meet, the comparison stays the one of that register's merged value.
TEST(Analysis, ABoundTakenOnEachPathIsTheBoundOfTheMergedCaseNumber) {
    // A line of words stands for the code at its address.
    // clang-format off
    const Analysis a = analyse_words(
        {
            lui(s1, 0x8010), addiu(s1, s1, 0x50), lbu(a1, 0, a0), sltiu(t1, a1, 3), // 0x00
            beq(t1, zero, B + 0x10, B + 0x3C), sll(a1, a1, 2),                      // 0x10
            addu(a1, s1, a1), lw(a1, 0, a1), nop, jr(a1), nop,                      // 0x18
            lbu(a1, 1, a0), addiu(a0, a0, 1),                                       // 0x2C: case 0
            bne(a1, zero, B + 0x34, B + 0x10), sltiu(t1, a1, 3),                    // 0x34
            jr(ra), nop,                                                            // 0x3C
            addiu(v0, v0, 1),                                                       // 0x44: case 1
            beq(zero, zero, B + 0x48, B + 0x2C), nop,                               // 0x48: case 2
            B + 0x2C, B + 0x44, B + 0x48,                                           // 0x50: the table
        },
        {B});
    // clang-format on
    const Function &f = a.functions[0];
    EXPECT_EQ(f.body_end, B + 0x50);
    EXPECT_EQ(f.blocks, blocks({{0x00, 4}, {0x10, 2}, {0x18, 5}, {0x2C, 4}, {0x3C, 2}, {0x44, 3}}));
    EXPECT_EQ(f.dispatch_sites,
              (std::vector<DispatchSite>{{B + 0x24, DispatchSource::Image, {B + 0x2C, B + 0x44, B + 0x48}}}));
    EXPECT_TRUE(f.unlisted_jumps.empty());
}

// What a branch, a call or a meeting of paths tells of a case number and a table's address, on small
// functions at the base with their table at +0x60: the list read, or why there is none.
TEST(Analysis, BranchesCallsAndMeetingPathsTellWhatTheyKeep) {
    struct Case {
        const char *what;
        std::vector<uint32_t> code;    // from the base
        std::vector<uint32_t> table;   // at +0x60
        std::vector<uint32_t> targets; // none: no list
        std::optional<NoListReason> no_list = {};
    };
    const uint32_t out = B + 0x4C;
    // The tail the cases share: scale a0, read the table at +0x60, jump; return at +0x4C.
    const auto tail = [](uint32_t scale) {
        return std::vector<uint32_t>{
            scale, lui(at, 0x8010), addu(at, at, v0), lw(v0, 0x60, at), nop, jr(v0), nop, nop, jr(ra), nop};
    };
    const auto with_tail = [&](std::vector<uint32_t> head, uint32_t scale = sll(v0, a0, 2)) {
        head.resize(0x2C / 4, nop);
        const std::vector<uint32_t> rest = tail(scale);
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    const Case cases[] = {
        {"the bound's branch leaves on the bounded side",
         with_tail({sltiu(t0, a0, 2), bne(t0, zero, B + 0x04, out), nop}),
         {out, out},
         {},
         NoListReason::NoBound},
        {"an ANDI mask bounds the case number exactly",
         with_tail({andi(a0, a0, 1)}),
         {out, out, B + 0x44}, // the third word, past the bound, names the JR's delay slot
         {out}},
        {"each path's bound, the looser where they meet",
         with_tail({beq(a2, zero, B + 0x00, B + 0x1C), nop,                // 0x00
                    sltiu(t0, a0, 2), beq(t0, zero, B + 0x0C, out), nop,   // 0x08
                    beq(zero, zero, B + 0x14, B + 0x2C), nop,              // 0x14
                    sltiu(t0, a0, 4), beq(t0, zero, B + 0x20, out), nop}), // 0x1C
         {B + 0x48, out, B + 0x28, B + 0x2C},
         {B + 0x28, B + 0x2C, B + 0x48, out}},
        {"a comparison on one path of another register than the case number",
         with_tail({beq(a2, zero, B + 0x00, B + 0x18), nop,                   // 0x00
                    lbu(a1, 0, a0), nop, beq(zero, zero, B + 0x10, B + 0x28), // 0x08
                    sltiu(t1, a1, 3),                                         // 0x14: on the way to 0x28
                    lbu(a1, 1, a0), lbu(a3, 2, a0), nop, sltiu(t1, a3, 3),    // 0x18
                    beq(t1, zero, B + 0x28, out)},                            // 0x28
                   sll(v0, a1, 2)),
         {B + 0x48, out, B + 0x48},
         {},
         NoListReason::NoBound},
        {"a call between the scaling and the jump leaves v0 undefined",
         with_tail({sltiu(t0, a0, 2), beq(t0, zero, B + 0x04, out), sll(v0, a0, 2), jal(0x80030000), nop},
                   addiu(v1, v1, 0)), // the tail's scaling is gone: v0 is the call's
         {out, out},
         {},
         NoListReason::NoTableShape},
        {"a call keeps what s0 holds",
         with_tail({sltiu(t0, a0, 2), beq(t0, zero, B + 0x04, out), sll(s0, a0, 2), jal(0x80030000), nop},
                   addu(v0, s0, zero)),
         {out, B + 0x14},
         {B + 0x14, out}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> words = c.code;
        words.resize(0x60 / 4, nop);
        words.insert(words.end(), c.table.begin(), c.table.end());
        const Analysis a = analyse_words(words, {B});
        const Function &f = a.functions[0];
        if (c.targets.empty()) {
            EXPECT_TRUE(f.dispatch_sites.empty());
            ASSERT_EQ(f.unlisted_jumps.size(), 1u);
            EXPECT_EQ(f.unlisted_jumps[0].reason, *c.no_list);
            continue;
        }
        EXPECT_TRUE(f.unlisted_jumps.empty());
        ASSERT_EQ(f.dispatch_sites.size(), 1u);
        EXPECT_EQ(f.dispatch_sites[0].targets, c.targets);
    }
}

// Code that no path of the function reaches is read as if entered with nothing known: its switch still gets
// its list.
TEST(Analysis, ASwitchNothingReachesReadsItsTable) {
    const Analysis a = analyse_words(
        {
            j(B + 0x30), nop,                                                      // 0x00
            sltiu(v0, a0, 2), beq(v0, zero, B + 0x0C, B + 0x30), sll(v0, a0, 2),   // 0x08: reached by nothing
            lui(at, 0x8010), addu(at, at, v0), lw(v0, 0x40, at), nop, jr(v0), nop, // 0x14
            addiu(v1, zero, 1),                                                    // 0x2C
            jr(ra), nop, nop, nop,                                                 // 0x30
            B + 0x2C, B + 0x30,                                                    // 0x40: the table
        },
        {B});
    const Function &f = a.functions[0];
    EXPECT_EQ(f.blocks, blocks({{0x00, 2}, {0x08, 3}, {0x14, 6}, {0x2C, 1}, {0x30, 2}}));
    EXPECT_EQ(f.dispatch_sites,
              (std::vector<DispatchSite>{{B + 0x24, DispatchSource::Image, {B + 0x2C, B + 0x30}}}));
}

TEST(Analysis, AliasBodyTakesTheOwnerBlockOfALandingItsEntryReaches) {
    // The entry at +0x10 jumps through a0 to the landing at +0x8 inside the owner's first block.
    const Analysis a = analyse(
        {B,
         image_of({addiu(v0, zero, 1), addiu(v0, v0, 1), addiu(v0, v0, 2), nop, jr(a0), nop, jr(ra), nop}),
         {B, B + 0x10},
         {{B + 0x10, {B + 0x08}}}});
    ASSERT_EQ(a.functions.size(), 3u);
    EXPECT_EQ(a.functions[0].blocks, blocks({{0x00, 6}})); // the JR through a0 is its final transfer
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
