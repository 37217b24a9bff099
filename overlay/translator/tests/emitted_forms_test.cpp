// Which form each site is emitted in: the manifest's request where it gives one, the size rule elsewhere,
// an alias body with its owner, and the analysis reporting what the source holds.
#include "psx_common/mips_encoding.h"
#include "psx_translator/emission_plan.h"
#include "psx_translator/translate.h"

#include <gtest/gtest.h>

#include <string_view>

namespace psx::translator {
namespace {

using namespace mips;
constexpr uint32_t B = 0x80100000;

// The text of each site in each form, as the generated source spells it. The steps of a run are taken
// together or, with a PGXP table, called behind "if (!folded) ", whatever the form.
struct SiteText {
    FormSite site;
    const char *called, *inlined;
};

const SiteText kSiteTexts[] = {
    {FormSite::Step, "psx_cyc_step(ctx, ", "psx_cyc_step_inline<"},
    {FormSite::InterruptCheck, "psx_check_interrupts_at(ctx, ", "psx_check_interrupts_at_inline(ctx, "},
    {FormSite::TimedLoads, "psx_cyc_load_word(ctx, ", "psx_cyc_load_word_inline(ctx, "},
    {FormSite::Unaligned, "psx_lwl(ctx, ", "psx_lwl_merge("},
};

// One function with every site: an unaligned load, a timed load, a loop back to its entry, a store.
const std::vector<uint32_t> kEverySite = {
    lwl(v0, 3, a0), lw(t0, 0, a0), swr(a1, 0, a0), beq(a0, zero, B + 12, B), nop, jr(ra), nop};

bool holds(const std::string &source, const char *text) {
    constexpr std::string_view run_fallback = "if (!folded) ";
    for (size_t at = source.find(text); at != std::string::npos; at = source.find(text, at + 1))
        if (!std::string_view(source).substr(0, at).ends_with(run_fallback)) return true;
    return false;
}

TEST(EmittedForms, EachSiteTakesTheRequestedFormAndTheOthersTheDefault) {
    for (const SiteText &asked : kSiteTexts) {
        for (Form form : {Form::Called, Form::Inline}) {
            SCOPED_TRACE(testing::Message() << form_site_names(asked.site).key << " " << int(form));
            FormRequest request{B, {}};
            request.forms[static_cast<size_t>(asked.site)] = form;
            const Translation t = translate({B, image_of(kEverySite), {B}, {}, {request}}, "test");
            EXPECT_EQ(t.analysis.functions[0].forms[asked.site], form);
            for (const SiteText &site : kSiteTexts) {
                const bool called = site.site == asked.site ? form == Form::Called : false; // small: inline
                EXPECT_EQ(holds(t.sources[0], site.called), called) << site.called;
                EXPECT_EQ(holds(t.sources[0], site.inlined), !called) << site.inlined;
            }
        }
    }
}

TEST(EmittedForms, LargeFunctionsCallTheLayerUnlessAskedOtherwise) {
    // The first function has exactly the limit's instructions; the second, one more, asks to expand its step.
    std::vector<uint32_t> words(kInlineFormLimit - 2, addu(v0, v0, a0));
    words.insert(words.end(), {jr(ra), nop});
    const uint32_t second = B + 4 * uint32_t(words.size());
    words.insert(words.end(), kInlineFormLimit - 1, addu(v0, v0, a0));
    words.insert(words.end(), {jr(ra), nop});
    FormRequest request{second, {}};
    request.forms[static_cast<size_t>(FormSite::Step)] = Form::Inline;
    const Analysis a = planned_analysis({B, image_of(words), {B, second}, {}, {request}});
    ASSERT_EQ(a.functions.size(), 2u);
    EXPECT_EQ(a.functions[0].forms, default_forms(0));
    EmittedForms expected = default_forms(kInlineFormLimit + 1);
    expected[FormSite::Step] = Form::Inline;
    EXPECT_EQ(a.functions[1].forms, expected);
    EXPECT_EQ(default_forms(kInlineFormLimit + 1)[FormSite::Unaligned], Form::Called);
}

// Steps run together up to the next host call: a load (which has no step), the host call a template makes
// after its step, a fetch inside the block, and the closing transfer's decision after its delay slot. A
// lone step between two host calls makes no run.
TEST(EmittedForms, StepRunsEndAtEveryHostCall) {
    const std::vector<uint32_t> words = {
        addiu(v0, zero, 1), addu(v1, v0, v0), sw(v1, 0, a0),    // 0x00: the store's write ends the run
        addiu(a1, a1, 1),                                       // 0x0C: alone before the line fetch
        addu(v0, v1, a1),   mult(a0, a1),                       // 0x10: the multiply's latency query
        lw(t0, 0, a0),      addiu(t1, t0, 1),                   // 0x18: alone between load and fetch
        addiu(v0, v0, 1),   jr(ra),           addu(v0, v0, t1), // 0x20: through the delay slot
    };
    const Analysis a = planned_analysis({B, image_of(words), {B}});
    ASSERT_EQ(a.functions[0].flow.size(), 1u);
    EXPECT_EQ(a.functions[0].flow[0].step_runs,
              (std::vector<StepRun>{{B + 0x00, {0x05u, 0x0Cu, 0x18u}},
                                    {B + 0x10, {0x2Cu, 0x30u}},
                                    {B + 0x20, {0x04u, 0x80000001u, 0x204u}}}));
}

TEST(EmittedForms, AnAliasBodyFollowsItsOwnersRequest) {
    FormRequest request{B, {}};
    request.forms.fill(Form::Called);
    const Analysis a = planned_analysis({B, image_of({nop, nop, jr(ra), nop}), {B, B + 4}, {}, {request}});
    ASSERT_EQ(a.functions.size(), 3u); // owner, alias body, trampoline
    EXPECT_EQ(a.functions[1].kind, FunctionKind::AliasBody);
    EXPECT_EQ(a.functions[1].forms, a.functions[0].forms);
    EXPECT_EQ(a.functions[0].forms[FormSite::Unaligned], Form::Called);
}

} // namespace
} // namespace psx::translator
