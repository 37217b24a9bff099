// The ovl100-a/ovl10d-a pair as the translator analyses it, from the real manifests and the built fixture
// images, against the module's tables: each function's blocks with their counts and where each one goes,
// its instruction kinds, hook sites, exits and emitted forms, the main-program calls and the unaligned
// pairs. ovl10d-a is held to the same table with every overlay address 0xD000 higher.
#include "analysis_input.h"
#include "exemplar_module_files.h"
#include "psx_common/hex_text.h"
#include "psx_translator/op_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace psx::translator {
namespace {

std::string hex_name(const char *prefix, uint32_t address) {
    return prefix + hex_digits(address);
}

// Where a block goes, as the tables write it: T and F of a branch, a J, running into the next block, a
// call with its return address, or an exit through a register (no target).
using Goes = std::vector<Edge>;
Goes branch(uint32_t taken, uint32_t not_taken) {
    return {{EdgeKind::Taken, taken}, {EdgeKind::NotTaken, not_taken}};
}
Goes jump(uint32_t target) {
    return {{EdgeKind::Taken, target}};
}
Goes runs_into(uint32_t next) {
    return {{EdgeKind::FallThrough, next}};
}
Goes call(uint32_t target, uint32_t return_address) {
    return {{EdgeKind::Exit, target}, {EdgeKind::CallReturn, return_address}};
}
Goes register_call(uint32_t return_address) {
    return {{EdgeKind::Exit, std::nullopt}, {EdgeKind::CallReturn, return_address}};
}
const Goes kReturn{{EdgeKind::Exit, std::nullopt}};

struct BlockRow {
    uint32_t address, count;
    Goes goes;
    std::vector<const char *> kinds{}; // in address order, where the table lists them
};

using KindCounts = std::map<std::string, unsigned>;

struct FunctionRow {
    uint32_t entry;
    KindCounts kinds;
    HookCounts hooks;
    Form layer_calls; // the step, the interrupt check and the timed loads
    std::vector<BlockRow> blocks;
};

constexpr uint32_t kBase = 0x80100000;
constexpr uint32_t kOverlayEnd = 0x801004F4; // the routine table's end
constexpr uint32_t kD4B0 = 0x8002D4B0, kA0E4 = 0x8008A0E4, k95D8 = 0x800195D8, k6BE8 = 0x80026BE8;

const FunctionRow kTableCall{
    0x8010001C,
    {{"lw", 4},
     {"lbu", 1},
     {"sw", 1},
     {"addiu", 3},
     {"lui", 1},
     {"sll", 1},
     {"addu", 1},
     {"jalr", 1},
     {"jr", 1},
     {"nop", 3}},
    {6, 5, 1, 0, 0},
    Form::Inline,
    {
        {0x8010001C,
         13,
         register_call(0x80100050),
         {"addiu", "lui", "addiu", "sw", "lbu", "lw", "lw", "sll", "addu", "lw", "nop", "jalr", "nop"}},
        {0x80100050, 4, kReturn, {"lw", "nop", "jr", "addiu"}},
    }};

const FunctionRow kDrawing{0x80100060,
                           {{"lw", 26},   {"lhu", 15}, {"lb", 6},   {"lbu", 1},  {"lwl", 5},   {"lwr", 5},
                            {"sh", 20},   {"sw", 12},  {"sb", 8},   {"swl", 5},  {"swr", 5},   {"addiu", 60},
                            {"addu", 17}, {"sll", 9},  {"andi", 7}, {"ori", 7},  {"sltiu", 5}, {"sra", 5},
                            {"lui", 4},   {"subu", 1}, {"and", 1},  {"jal", 13}, {"bne", 6},   {"beq", 4},
                            {"j", 3},     {"jr", 1},   {"nop", 25}},
                           {116, 58, 50, 0, 0},
                           Form::Called,
                           {
                               {0x80100060, 39, branch(0x80100108, 0x801000FC)},
                               {0x801000FC, 3, jump(0x8010010C)},
                               {0x80100108, 1, runs_into(0x8010010C)},
                               {0x8010010C, 3, call(k6BE8, 0x80100118)},
                               {0x80100118, 5, branch(0x8010013C, 0x8010012C)},
                               {0x8010012C, 4, jump(0x80100148)},
                               {0x8010013C, 3, runs_into(0x80100148)},
                               {0x80100148, 6, call(k95D8, 0x80100160)},
                               {0x80100160, 34, branch(0x801001FC, 0x801001E8)},
                               {0x801001E8, 5, jump(0x801002CC)},
                               {0x801001FC, 9, branch(0x801002CC, 0x80100220)},
                               {0x80100220, 3, runs_into(0x8010022C)},
                               {0x8010022C, 8, branch(0x801002B8, 0x8010024C)},
                               {0x8010024C, 2, runs_into(0x80100254)},
                               {0x80100254, 24, branch(0x80100254, 0x801002B4)},
                               {0x801002B4, 1, runs_into(0x801002B8)},
                               {0x801002B8, 5, branch(0x8010022C, 0x801002CC)},
                               {0x801002CC, 6, branch(0x80100360, 0x801002E4)},
                               {0x801002E4, 5, call(kA0E4, 0x801002F8)},
                               {0x801002F8, 6, call(kD4B0, 0x80100310)},
                               {0x80100310, 6, call(kD4B0, 0x80100328)},
                               {0x80100328, 6, call(kD4B0, 0x80100340)},
                               {0x80100340, 8, runs_into(0x80100360)},
                               {0x80100360, 6, branch(0x8010040C, 0x80100378)},
                               {0x80100378, 5, call(kA0E4, 0x8010038C)},
                               {0x8010038C, 6, call(kD4B0, 0x801003A4)},
                               {0x801003A4, 6, call(kD4B0, 0x801003BC)},
                               {0x801003BC, 6, call(kD4B0, 0x801003D4)},
                               {0x801003D4, 6, call(kD4B0, 0x801003EC)},
                               {0x801003EC, 8, runs_into(0x8010040C)},
                               {0x8010040C, 6, branch(0x80100480, 0x80100424)},
                               {0x80100424, 6, call(kA0E4, 0x8010043C)},
                               {0x8010043C, 6, call(kD4B0, 0x80100454)},
                               {0x80100454, 11, runs_into(0x80100480)},
                               {0x80100480, 12, kReturn},
                           }};

const FunctionRow kCounter{
    0x801004B0,
    {{"lhu", 2},
     {"lw", 1},
     {"lh", 1},
     {"sh", 2},
     {"slti", 1},
     {"addiu", 1},
     {"bne", 1},
     {"beq", 1},
     {"jr", 1},
     {"nop", 2}},
    {2, 4, 2, 0, 0},
    Form::Inline,
    {
        {0x801004B0, 4, branch(0x801004DC, 0x801004C0), {"lhu", "lw", "bne", "nop"}},
        {0x801004C0, 5, branch(0x801004DC, 0x801004D4), {"lh", "lhu", "slti", "beq", "addiu"}},
        {0x801004D4, 2, runs_into(0x801004DC), {"sh", "sh"}},
        {0x801004DC, 2, kReturn, {"jr", "nop"}},
    }};

const FunctionRow *const kFunctions[] = {&kTableCall, &kDrawing, &kCounter};

// The main-program targets of the JALs and their return addresses.
const std::map<uint32_t, std::vector<uint32_t>> kMainProgramCalls{
    {kD4B0, {0x80100310, 0x80100328, 0x80100340, 0x801003A4, 0x801003BC, 0x801003D4, 0x801003EC, 0x80100454}},
    {kA0E4, {0x801002F8, 0x8010038C, 0x8010043C}},
    {k95D8, {0x80100160}},
    {k6BE8, {0x80100118}},
};

// An address of the ovl100-a table as it stands in the build at base: overlay addresses move with it.
uint32_t moved(uint32_t address, uint32_t base) {
    return address >= kBase && address < kOverlayEnd ? address - kBase + base : address;
}

Goes moved(Goes goes, uint32_t base) {
    for (Edge &edge : goes)
        if (edge.target) edge.target = moved(*edge.target, base);
    return goes;
}

std::string kind_of(const ImageView &image, uint32_t address) {
    return op_row(decode(image.word(address)).kind).mnemonic;
}

void expect_function(const Function &f, const FunctionRow &row, const ImageView &image) {
    const uint32_t base = image.base();
    EXPECT_EQ(function_name(f), hex_name("func_", moved(row.entry, base)));
    EXPECT_EQ(f.kind, FunctionKind::Function);
    EXPECT_EQ(f.blocks.size(), row.blocks.size());
    ASSERT_EQ(f.flow.size(), f.blocks.size());
    KindCounts kinds;
    for (const BlockRow &expected : row.blocks) {
        const uint32_t address = moved(expected.address, base);
        SCOPED_TRACE(hex_name("block ", address));
        const auto found = std::find_if(f.blocks.begin(), f.blocks.end(),
                                        [&](const Block &block) { return block.address == address; });
        if (found == f.blocks.end()) {
            ADD_FAILURE() << "the function has no block there";
            continue;
        }
        EXPECT_EQ(found->count, expected.count);
        EXPECT_EQ(f.flow[size_t(found - f.blocks.begin())].edges, moved(expected.goes, base));
        std::vector<std::string> block_kinds;
        for (uint32_t pc = found->address; pc < found->end(); pc += 4)
            block_kinds.push_back(kind_of(image, pc));
        for (const std::string &kind : block_kinds)
            ++kinds[kind];
        if (!expected.kinds.empty()) {
            EXPECT_EQ(block_kinds, std::vector<std::string>(expected.kinds.begin(), expected.kinds.end()));
        }
    }
    EXPECT_EQ(kinds, row.kinds);
    EXPECT_EQ(f.hooks, row.hooks);
    for (FormSite site : {FormSite::Step, FormSite::InterruptCheck, FormSite::TimedLoads})
        EXPECT_EQ(f.forms[site], row.layer_calls) << form_site_names(site).key;
    EXPECT_EQ(f.forms[FormSite::Unaligned], Form::Inline); // merged in place: the module needs no helper
}

void expect_module(const char *manifest, const char *image_path) {
    const OverlayInput input = input_of(manifest, image_path);
    const ImageView image(input.load_base, input.image);
    const Analysis analysis = planned_analysis(input);
    ASSERT_EQ(analysis.functions.size(), std::size(kFunctions));
    uint64_t instructions = 0, blocks = 0;
    for (size_t i = 0; i < std::size(kFunctions); ++i) {
        SCOPED_TRACE(hex_name("func_", moved(kFunctions[i]->entry, image.base())));
        expect_function(analysis.functions[i], *kFunctions[i], image);
        instructions += analysis.functions[i].instruction_count();
        blocks += analysis.functions[i].blocks.size();
    }
    EXPECT_EQ(instructions, 306u);
    EXPECT_EQ(blocks, 41u);
    // 306 instructions without gaps from the first entry to the routine table.
    EXPECT_EQ(analysis.functions.front().address, moved(0x8010001C, image.base()));
    EXPECT_EQ(analysis.functions.back().blocks.back().end(), moved(0x801004E4, image.base()));

    std::map<uint32_t, std::vector<uint32_t>> calls;
    std::map<ExitKind, unsigned> exit_kinds;
    for (const Function &f : analysis.functions)
        for (const Exit &exit : f.exits) {
            ++exit_kinds[exit.kind];
            if (exit.kind == ExitKind::Call) calls[*exit.target].push_back(*exit.return_address);
            if (exit.kind == ExitKind::RegisterJump) {
                EXPECT_EQ(exit.target_register, 31u);
            }
        }
    std::map<uint32_t, std::vector<uint32_t>> expected_calls = kMainProgramCalls;
    for (auto &[target, returns] : expected_calls)
        for (uint32_t &address : returns)
            address = moved(address, image.base());
    EXPECT_EQ(calls, expected_calls); // the main program's addresses do not move
    EXPECT_EQ(exit_kinds,
              (std::map<ExitKind, unsigned>{
                  {ExitKind::Call, 13}, {ExitKind::RegisterCall, 1}, {ExitKind::RegisterJump, 3}}));
}

TEST(Ovl100AAnalysis, FunctionsBlocksKindsAndExitsAsTheTablesGiveThem) {
    expect_module(PSX_OVL100_A_MANIFEST, PSX_OVL100_A_IMAGE);
}

TEST(Ovl100AAnalysis, TheSecondBuildHasTheSameTablesWithOverlayAddresses0xD000Higher) {
    expect_module(PSX_OVL10D_A_MANIFEST, PSX_OVL10D_A_IMAGE);
}

// The first block's unaligned pairs: LWL o+3 directly followed by LWR o on the same registers, o a
// multiple of 4, five loading from the overlay's data and five storing to the stack at the addresses
// the table gives.
TEST(Ovl100AAnalysis, TheFirstBlockHoldsFiveLoadPairsAndFiveStorePairs) {
    const OverlayInput input = input_of(PSX_OVL100_A_MANIFEST, PSX_OVL100_A_IMAGE);
    const ImageView image(input.load_base, input.image);
    std::vector<uint32_t> loads, stores;
    for (uint32_t pc = 0x80100060; pc < 0x801004E4; pc += 4) {
        const Instruction first = decode(image.word(pc));
        if (first.kind != Kind::Lwl && first.kind != Kind::Swl) continue;
        SCOPED_TRACE(hex_name("pair at ", pc));
        const Instruction second = decode(image.word(pc + 4));
        EXPECT_EQ(second.kind, first.kind == Kind::Lwl ? Kind::Lwr : Kind::Swr);
        EXPECT_EQ(second.rt(), first.rt());
        EXPECT_EQ(second.rs(), first.rs());
        EXPECT_EQ(second.imm_signed() % 4, 0u);
        EXPECT_EQ(first.imm_signed(), second.imm_signed() + 3);
        (first.kind == Kind::Lwl ? loads : stores).push_back(pc);
        if (first.kind == Kind::Swl) {
            EXPECT_EQ(first.rs(), 29u); // the stack
        }
    }
    EXPECT_EQ(loads, (std::vector<uint32_t>{0x8010007C, 0x80100084, 0x8010008C, 0x801000B0, 0x801000B8}));
    EXPECT_EQ(stores, (std::vector<uint32_t>{0x80100094, 0x8010009C, 0x801000A4, 0x801000C0, 0x801000C8}));
    // All twenty lie in the first block, and the three load pairs run straight into the store pairs.
    for (uint32_t pc : loads)
        EXPECT_LT(pc + 4, 0x801000FCu);
    EXPECT_EQ(loads[2] + 8, stores[0]);
}

// Only the words that form an overlay address from a LUI and an ADDIU, and the J words, whose targets are
// overlay addresses, differ between the two builds.
TEST(Ovl100AAnalysis, TheBuildsDifferOnlyInTheWordsThatHoldOverlayAddresses) {
    const OverlayInput first = input_of(PSX_OVL100_A_MANIFEST, PSX_OVL100_A_IMAGE);
    const OverlayInput second = input_of(PSX_OVL10D_A_MANIFEST, PSX_OVL10D_A_IMAGE);
    const ImageView a(first.load_base, first.image), b(second.load_base, second.image);
    struct Pair {
        uint32_t at;
        uint32_t first, second;
    };
    const Pair pairs[] = {
        {0x020, 0x3C038010, 0x3C038011}, // lui v1, %hi(routines)
        {0x024, 0x246304E4, 0x2463D4E4}, // addiu v1, v1, %lo(routines): 0x4E4, then -0x2B1C
        {0x074, 0x3C088010, 0x3C088011}, // lui t0, %hi(header)
        {0x078, 0x25080004, 0x2508D004}, // addiu t0, t0, %lo(header): 4, then -0x2FFC
    };
    std::map<uint32_t, const Pair *> rewritten;
    for (const Pair &pair : pairs) {
        EXPECT_EQ(a.word(kBase + pair.at), pair.first) << pair.at;
        EXPECT_EQ(b.word(0x8010D000 + pair.at), pair.second) << pair.at;
        rewritten[pair.at] = &pair;
    }
    ASSERT_EQ(first.image.size(), second.image.size());
    unsigned jumps = 0;
    for (uint32_t offset = 0; offset < first.image.size(); offset += 4) {
        const Instruction in = decode(a.word(kBase + offset));
        if (rewritten.count(offset)) continue;
        if (in.kind == Kind::J) {
            ++jumps;
            EXPECT_EQ(transfer_target(decode(b.word(0x8010D000 + offset)), 0x8010D000 + offset),
                      transfer_target(in, kBase + offset) + 0xD000);
            continue;
        }
        EXPECT_EQ(a.word(kBase + offset), b.word(0x8010D000 + offset)) << offset;
    }
    EXPECT_EQ(jumps, 3u);
}

} // namespace
} // namespace psx::translator
