// The step-mask table of the module tests against the translator's operation table: every instruction
// kind that has a template is the instruction of at least one row, so a kind added without a row fails.
#include "psx_translator/op_table.h"
#include "psx_translator/overlay.h"
#include "step_mask_cases.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

namespace psx_modules_test {
namespace {

using namespace psx::translator;

TEST(StepMaskRows, EveryKindWithATemplateHasARow) {
    std::ifstream in(PSX_TEMPLATES_IMAGE, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << PSX_TEMPLATES_IMAGE;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const ImageView image(kTemplateBase, bytes);

    std::set<Kind> covered;
    for (const MaskCase &c : kMaskCases) {
        const uint32_t address = slot_address(c.slot) + c.at;
        ASSERT_TRUE(image.holds_word(address)) << std::hex << address;
        covered.insert(decode(image.word(address)).kind);
    }
    // The operation table has one row per kind, Unknown first and Swc2 last.
    for (unsigned k = 0; k <= static_cast<unsigned>(Kind::Swc2); ++k) {
        const OpRow &row = op_row(static_cast<Kind>(k));
        if (row.tmpl != Template::None) {
            EXPECT_TRUE(covered.count(row.kind)) << "no step-mask row for " << row.mnemonic;
        }
    }
}

} // namespace
} // namespace psx_modules_test
