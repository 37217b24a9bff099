// The exemplar pair as the translator analyses it, from the real manifests and the built fixture images:
// exports, blocks and counts, resume points, exits, hook sites and i-cache fetches of each function, and
// the LUI/ADDIU pair that builds the table address differing between the builds.
#include "analysis_input.h"
#include "exemplar_module_files.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

// Block addresses are offsets from the load base too, so one value can describe the same function
// in both builds. Hook counts start with alu, load, store and multiply/divide.
struct Expected {
    std::string name;
    std::vector<Block> blocks;
    std::vector<ExitKind> exits;
    HookCounts hooks;
    std::vector<uint32_t> fetches; // relative to the base
};

// Functions are compared by position, so their order is part of the expectation. The size is
// asserted first because the loop indexes both lists. Exits are compared by kind alone; targets
// and return addresses are left to the individual tests.
void expect_analysis(const Analysis &analysis, uint32_t base, const std::vector<Expected> &functions) {
    ASSERT_EQ(analysis.functions.size(), functions.size());
    for (size_t i = 0; i < functions.size(); ++i) {
        const Function &f = analysis.functions[i];
        const Expected &e = functions[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(function_name(f), e.name);
        std::vector<Block> blocks = e.blocks;
        // Shifts a copy, leaving the shared expectation relative: 0x70 becomes 0x8010D070 for base
        // 0x8010D000.
        for (Block &block : blocks)
            block.address += base;
        EXPECT_EQ(f.blocks, blocks);
        std::vector<ExitKind> exits;
        for (const Exit &exit : f.exits)
            exits.push_back(exit.kind);
        EXPECT_EQ(exits, e.exits);
        EXPECT_EQ(f.hooks, e.hooks);
        std::vector<uint32_t> fetches = e.fetches;
        for (uint32_t &fetch : fetches)
            fetch += base;
        EXPECT_EQ(f.icache_fetches, fetches);
    }
}

const std::vector<ExitKind> kTableCallExits{ExitKind::RegisterCall, ExitKind::RegisterJump};
// The blocks adjoin: 0x48 + 4 * 10 = 0x70, and 0x70 + 4 * 23 = 0xCC, where the next function
// starts. A fetch falls on each block start and each 16-byte line start within a block. The name
// is filled in by named().
const Expected kRecordSetup{"",
                            {{0x48, 10}, {0x70, 23}},
                            {ExitKind::Call, ExitKind::RegisterJump},
                            {13, 3, 15, 0, 0},
                            {0x48, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0}};
// Two instructions but two fetches, since the delay slot at 0xD0 begins a new line.
const Expected kReturn{"", {{0xCC, 2}}, {ExitKind::RegisterJump}, {}, {0xCC, 0xD0}};

// Takes its argument by value, so naming one build's function leaves the shared constant
// unchanged.
Expected named(Expected e, std::string name) {
    e.name = std::move(name);
    return e;
}

// The alias body and the trampoline follow the three ordinary functions. The alias body starts one
// instruction later than its owner, which costs it the multiply/divide hook, and repeats the block
// at 0x38. That block has its own fetch although 0x30 is in the same line, because it can be
// entered directly.
TEST(ExemplarAnalysis, Ovl100B) {
    const Analysis a = analyse(input_of(PSX_OVL100_B_MANIFEST, PSX_OVL100_B_IMAGE));
    expect_analysis(a, 0x80100000,
                    {
                        {"func_80100000",
                         {{0x00, 14}, {0x38, 4}},
                         kTableCallExits,
                         {6, 5, 1, 1, 0},
                         {0x00, 0x10, 0x20, 0x30, 0x38, 0x40}},
                        named(kRecordSetup, "func_80100048"),
                        named(kReturn, "func_801000CC"),
                        {"psx_alias_body_80100000",
                         {{0x04, 13}, {0x38, 4}},
                         kTableCallExits,
                         {6, 5, 1, 0, 0},
                         {0x04, 0x10, 0x20, 0x30, 0x38, 0x40}},
                        {"func_80100004", {}, {}, {}, {}},
                    });
    EXPECT_EQ(a.functions[1].exits[0].target, 0x80026BE8u);
    EXPECT_EQ(a.functions[1].exits[0].return_address, 0x80100070u);
    EXPECT_EQ(a.functions[0].exits[0].return_address, 0x80100038u);
    // The alias body reports the secondary entry's address, while the trampoline, which has no
    // blocks, points to the owner at the load base.
    EXPECT_EQ(a.functions[3].reported_address, 0x80100004u);
    EXPECT_EQ(a.functions[4].owner, 0x80100000u);
}

// No function starts at the load base in this build, so the code at offset 4 is an ordinary
// function and needs neither alias body nor trampoline.
TEST(ExemplarAnalysis, Ovl10DB) {
    const Analysis a = analyse(input_of(PSX_OVL10D_B_MANIFEST, PSX_OVL10D_B_IMAGE));
    expect_analysis(a, 0x8010D000,
                    {
                        {"func_8010D004",
                         {{0x04, 13}, {0x38, 4}},
                         kTableCallExits,
                         {6, 5, 1, 0, 0},
                         {0x04, 0x10, 0x20, 0x30, 0x38, 0x40}},
                        named(kRecordSetup, "func_8010D048"),
                        named(kReturn, "func_8010D0CC"),
                    });
    EXPECT_EQ(a.functions[1].exits[0].target, 0x80026BE8u); // the main program does not move
    EXPECT_EQ(a.functions[1].exits[0].return_address, 0x8010D070u);
}

// ADDIU sign-extends its immediate. 0x80100000 + 0xD4 gives 0x801000D4 directly, but the low half
// 0xD0D4 counts as negative, so LUI must load one more: 0x80110000 - 0x2F2C = 0x8010D0D4.
TEST(ExemplarAnalysis, TheTableAddressPairDiffersBetweenTheBuilds) {
    const OverlayInput first = input_of(PSX_OVL100_B_MANIFEST, PSX_OVL100_B_IMAGE);
    const OverlayInput second = input_of(PSX_OVL10D_B_MANIFEST, PSX_OVL10D_B_IMAGE);
    const ImageView a(first.load_base, first.image), b(second.load_base, second.image);
    EXPECT_EQ(a.word(0x80100010), 0x3C038010u); // lui v1, 0x8010
    EXPECT_EQ(a.word(0x80100018), 0x246300D4u); // addiu v1, v1, 0xD4
    EXPECT_EQ(b.word(0x8010D010), 0x3C038011u); // lui v1, 0x8011
    EXPECT_EQ(b.word(0x8010D018), 0x2463D0D4u); // addiu v1, v1, -0x2F2C
    // Every other word of the overlay is the same in both builds.
    ASSERT_EQ(first.image.size(), second.image.size());
    for (uint32_t offset = 0; offset < first.image.size(); offset += 4) {
        // Skips the LUI and the ADDIU checked above. The call to 0x80026BE8 needs no exception, as
        // its target is the same in both builds.
        if (offset != 0x10 && offset != 0x18) {
            EXPECT_EQ(a.word(0x80100000 + offset), b.word(0x8010D000 + offset)) << offset;
        }
    }
}

} // namespace
} // namespace psx::translator
