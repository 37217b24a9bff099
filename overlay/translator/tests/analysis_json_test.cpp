// The analysis as JSON, on an overlay with a load-base function, its alias body and trampoline.
#include "psx_common/mips_encoding.h"
#include "psx_translator/analysis_json.h"
#include "psx_translator/emission_plan.h"

#include <gtest/gtest.h>

namespace psx::translator {
namespace {

using namespace mips;

TEST(AnalysisJson, FunctionsAliasBodiesAndTrampolines) {
    const Analysis a = planned_analysis(
        {0x80100000, image_of({mult(a0, a1), jal(0x80026BE8), nop, jr(ra), nop}), {0x80100000, 0x80100004}});
    EXPECT_EQ(analysis_json(a), R"({
  "load_base": "0x80100000",
  "functions": [
    {
      "name": "func_80100000",
      "kind": "function",
      "entry": "0x80100000",
      "blocks": [{"address": "0x80100000", "count": 3}, {"address": "0x8010000C", "count": 2}],
      "resume_points": ["0x80100000", "0x8010000C"],
      "exits": [
        {"at": "0x80100004", "kind": "call", "target": "0x80026BE8", "return_address": "0x8010000C"},
        {"at": "0x8010000C", "kind": "register_jump", "target_register": "ra"}
      ],
      "hooks": {"alu": 0, "load": 0, "store": 0, "muldiv": 1, "cop2": 0},
      "icache_fetches": ["0x80100000", "0x8010000C", "0x80100010"],
      "forms": {"step": "inline", "interrupt_check": "inline", "timed_loads": "inline", "unaligned": "in_place"},
      "dispatch_sites": [],
      "unlisted_jumps": []
    },
    {
      "name": "psx_alias_body_80100000",
      "kind": "alias_body",
      "owner": "0x80100000",
      "entries": ["0x80100004"],
      "bad_entry_reports": "0x80100004",
      "blocks": [{"address": "0x80100004", "count": 2}, {"address": "0x8010000C", "count": 2}],
      "resume_points": ["0x80100004", "0x8010000C"],
      "exits": [
        {"at": "0x80100004", "kind": "call", "target": "0x80026BE8", "return_address": "0x8010000C"},
        {"at": "0x8010000C", "kind": "register_jump", "target_register": "ra"}
      ],
      "hooks": {"alu": 0, "load": 0, "store": 0, "muldiv": 0, "cop2": 0},
      "icache_fetches": ["0x80100004", "0x8010000C", "0x80100010"],
      "forms": {"step": "inline", "interrupt_check": "inline", "timed_loads": "inline", "unaligned": "in_place"},
      "dispatch_sites": [],
      "unlisted_jumps": []
    },
    {
      "name": "func_80100004",
      "kind": "trampoline",
      "entry": "0x80100004",
      "alias_body": "psx_alias_body_80100000"
    }
  ]
}
)");
}

TEST(AnalysisJson, DispatchSitesWithTheirSourceAndTargetKindsAndJumpsWithoutAList) {
    // A JR through a0 at +4 listing the block after its delay slot and a landing inside that block; the
    // JR through a1 at +0x10 has no list.
    const Analysis a = planned_analysis(
        {0x80100000,
         image_of({nop, jr(a0), nop, addiu(v0, zero, 1), jr(a1), addiu(v0, v0, 1), jr(ra), nop}),
         {0x80100000},
         {{0x80100004, {0x80100010, 0x8010000C}}}});
    const std::string json = analysis_json(a);
    EXPECT_NE(json.find(R"("dispatch_sites": [
        {"site": "0x80100004", "source": "manifest", "targets": [{"address": "0x8010000C", "kind": "block_start"}, )"
                        R"({"address": "0x80100010", "kind": "landing"}]}
      ])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("icache_fetches": ["0x80100000", "0x8010000C", "0x80100010"])"),
              std::string::npos);
    EXPECT_NE(json.find(R"("unlisted_jumps": [
        {"site": "0x80100010", "register": "a1", "reason": "no_table_shape"}
      ])"),
              std::string::npos)
        << json;
}

} // namespace
} // namespace psx::translator
