// The widescreen helpers, row by row at their edges, and the one margin query each makes.
#include "layer_fixture.h"

#include <optional>
#include <string>

namespace {

// Runs each helper on edge values of its comparison or adjustment, with the margin supplied by a
// fake host slot. A table row sets or clears that slot, calls the helper through a common function
// pointer type and compares the result, then reads the call log to see that the margin was
// requested once with the same four arguments. A last test repeats the log check over a list of
// helpers with one fixed margin, and also watches the pending cycle count.
constexpr int kMarginSlot = 13;
using Helper = uint32_t (*)(uint32_t, uint32_t, uint32_t, uint32_t);

// One call and its result. The margin is signed, and null differs from zero: the sxy_and rows give
// 0x8000 for a null slot, where a margin of 16 gives 0.
struct WsCase {
    const char *what;
    Helper helper;
    std::optional<int32_t> margin; // nullopt: slot ws_x_margin null
    uint32_t a, b;
    uint32_t expected;
};

// Negative margins tell the helpers apart. With -5, sltiu is not clamped: 0 - 5 wraps to 0xFFFB in
// 16 bits and fails. bltz is not clamped either, so 3 counts as below 5, but bgez treats the
// margin as 0 and accepts 3. The vxrange bound is a signed 16-bit value: 0xFFF0 is -16, which a
// margin of 16 raises to 16, and 0x20 + 16 = 48 is outside it. For lui_hi the sign of the low half
// picks the direction: 5 becomes 0x15, 0xFFFB becomes 0xFFEB, and 0 stays.
const WsCase kCases[] = {
    {"sltiu_inside", psx_ws_cull_sltiu, 10, 0xFFF6, 20, 1},
    {"sltiu_wraps", psx_ws_cull_sltiu, 10, 0xFFF5, 20, 0},
    {"sltiu_bound_takes_twice_the_margin", psx_ws_cull_sltiu, 10, 29, 20, 1}, // 39 < 40
    {"sltiu_bound_edge", psx_ws_cull_sltiu, 10, 30, 20, 0},
    {"sltiu_no_margin", psx_ws_cull_sltiu, std::nullopt, 0xFFF6, 20, 0},
    {"sltiu_negative_margin", psx_ws_cull_sltiu, -5, 10, 20, 1},
    {"sltiu_negative_margin_wraps", psx_ws_cull_sltiu, -5, 0, 15, 0},
    {"sltu_band_lower_edge", psx_ws_cull_sltu_band, 10, 0xFFD8, 100, 1},
    {"sltu_band_below", psx_ws_cull_sltu_band, 10, 0xFFD7, 100, 0},
    {"sltu_band_upper_edge", psx_ws_cull_sltu_band, 10, 100, 100, 0},
    {"sltu_band_no_margin", psx_ws_cull_sltu_band, std::nullopt, 0xFFD8, 100, 0},
    {"sltu_band_zero_margin_whole_value", psx_ws_cull_sltu_band, 0, 0x10005, 0x10006, 1},
    {"sltu_band_zero_margin_not_widened", psx_ws_cull_sltu_band, 0, 0x10005, 0x10, 0},
    {"sltu_band_no_margin_unsigned", psx_ws_cull_sltu_band, std::nullopt, 0x80000000, 1, 0},
    {"slti_widened", psx_ws_cull_slti, 10, 25, 20, 1},
    {"slti_edge", psx_ws_cull_slti, 10, 30, 20, 0},
    {"slti_negative_margin", psx_ws_cull_slti, -5, 16, 20, 0},
    {"slti_signed", psx_ws_cull_slti, 10, 0xFFFFFFFF, 20, 1},
    {"slti_lower_widened", psx_ws_cull_slti_lower, 10, 0xFFFFFFF4, 0xFFFF, 1},
    {"slti_lower_edge", psx_ws_cull_slti_lower, 10, 0xFFFFFFF5, 0, 1},
    {"slti_lower_above", psx_ws_cull_slti_lower, 10, 0xFFFFFFF6, 0, 0},
    {"slti_lower_signed_int16_b", psx_ws_cull_slti_lower, 10, 5, 0xFFFF, 0},
    {"slti_lower_negative_margin", psx_ws_cull_slti_lower, -5, 3, 0, 1},
    {"bltz_negative_margin", psx_ws_cull_bltz, -5, 3, 0, 1},
    {"bltz_widened", psx_ws_cull_bltz, 10, 0xFFFFFFF6, 0, 0},
    {"bltz_beyond", psx_ws_cull_bltz, 10, 0xFFFFFFF5, 0, 1},
    {"bltz_no_margin", psx_ws_cull_bltz, std::nullopt, 0xFFFFFFFF, 0, 1},
    {"bgez_negative_margin_clamped", psx_ws_cull_bgez, -5, 0xFFFFFFFF, 0, 0},
    {"bgez_negative_margin_positive_a", psx_ws_cull_bgez, -5, 3, 0, 1},
    {"bgez_edge", psx_ws_cull_bgez, 10, 0xFFFFFFF6, 0, 1},
    {"bgez_beyond", psx_ws_cull_bgez, 10, 0xFFFFFFF5, 0, 0},
    {"clip_edge_left", psx_ws_clip_edge_x, 16, 0, 320, 0xFFFFFFF0},
    {"clip_edge_right", psx_ws_clip_edge_x, 16, 320, 320, 336},
    {"clip_edge_inside", psx_ws_clip_edge_x, 16, 100, 320, 100},
    {"clip_edge_both_zero_goes_left", psx_ws_clip_edge_x, 16, 0, 0, 0xFFFFFFF0},
    {"clip_edge_zero_margin", psx_ws_clip_edge_x, 0, 0, 320, 0},
    {"clip_edge_negative_margin", psx_ws_clip_edge_x, -16, 320, 320, 320},
    {"lui_hi_positive", psx_ws_cull_lui_hi, 16, 5, 0, 0x00150000},
    {"lui_hi_negative", psx_ws_cull_lui_hi, 16, 0xFFFB, 0, 0xFFEB0000},
    {"lui_hi_zero", psx_ws_cull_lui_hi, 16, 0, 0, 0},
    {"lui_hi_upper_half_ignored", psx_ws_cull_lui_hi, 16, 0x12345, 0, 0x23550000},
    {"lui_hi_no_margin", psx_ws_cull_lui_hi, std::nullopt, 0xFFFB, 0, 0xFFFB0000},
    {"bltz_hi_edge", psx_ws_cull_bltz_hi, 16, 0xFFF00000, 0, 0},
    {"bltz_hi_beyond", psx_ws_cull_bltz_hi, 16, 0xFFEFFFFF, 0, 1},
    {"bltz_hi_negative_margin_clamped", psx_ws_cull_bltz_hi, -16, 0xFFFFFFFF, 0, 1},
    {"bltz_hi_negative_margin_positive_a", psx_ws_cull_bltz_hi, -16, 0x00050000, 0, 0},
    {"vxrange_wraps_in", psx_ws_cull_vxrange, 16, 0xFFF0, 320, 1},
    {"vxrange_edge", psx_ws_cull_vxrange, 16, 0x150, 320, 0},
    {"vxrange_bound_takes_twice_the_margin", psx_ws_cull_vxrange, 16, 0x14F, 320, 1}, // 351 < 352
    {"vxrange_no_margin", psx_ws_cull_vxrange, std::nullopt, 0x13F, 320, 1},
    {"vxrange_unsigned", psx_ws_cull_vxrange, 0, 5, 0xFFFF, 1},
    {"vxrange_int16_b", psx_ws_cull_vxrange, 16, 0x20, 0xFFF0, 0},
    {"vxrange_negative_margin", psx_ws_cull_vxrange, -16, 5, 320, 0},
    {"sxy_and_clears_sign", psx_ws_cull_sxy_and, 16, 0xFFFF8005, 0xFFF0, 0},
    {"sxy_and_beyond_margin", psx_ws_cull_sxy_and, 16, 0xFFFF8005, 0xFFEF, 0x8005},
    {"sxy_and_no_margin", psx_ws_cull_sxy_and, std::nullopt, 0xFFFF8005, 0xFFF0, 0x8000},
};

// Each row is a test of its own, so a wrong edge value is reported under that row's name.
class Widescreen : public LayerTest, public ::testing::WithParamInterface<WsCase> {};

// On every path, widening or not, the margin is asked exactly once and with the helper's own arguments.
TEST_P(Widescreen, GivesTheWidenedResult) {
    const WsCase &wc = GetParam();
    // The cast keeps the bit pattern of a negative margin: -5 is handed over as 0xFFFFFFFB.
    if (wc.margin)
        test_host::set_result(kMarginSlot, static_cast<uint32_t>(*wc.margin));
    else
        clear_slot(kMarginSlot);
    // The last two arguments are the same for every row and differ from each other, so the log
    // check below would notice them dropped or swapped.
    EXPECT_EQ(wc.helper(wc.a, wc.b, 0x33, 0x44), wc.expected);
    // A null slot has no fake behind it to log a call, so only the result can be checked for these
    // rows.
    if (!wc.margin) return;
    // Must be fatal: the next line takes the first log entry, which exists only if a call was
    // made.
    ASSERT_EQ(callers(), std::vector<int>{kMarginSlot});
    const auto &args = test_host::calls()[0].args;
    EXPECT_EQ(
        (std::array<uint32_t, 4>{uint32_t(args[0]), uint32_t(args[1]), uint32_t(args[2]), uint32_t(args[3])}),
        (std::array<uint32_t, 4>{wc.a, wc.b, 0x33, 0x44}));
}

INSTANTIATE_TEST_SUITE_P(Rows, Widescreen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WsCase> &info) {
                             // The row's label becomes part of the test name, so it has to be
                             // unique in the table and hold only letters, digits and underscores.
                             return std::string(info.param.what);
                         });

// Each helper asks for the margin exactly once, with its own four arguments, even where the result is not
// then needed; it never flushes.
TEST_F(LayerTest, EveryHelperAsksTheMarginOnceWithItsArguments) {
    // A new helper has to be added to this list by hand, since it is separate from the table
    // above.
    const Helper helpers[] = {psx_ws_cull_sltiu,      psx_ws_cull_sltu_band, psx_ws_cull_slti,
                              psx_ws_cull_slti_lower, psx_ws_cull_bltz,      psx_ws_cull_bgez,
                              psx_ws_clip_edge_x,     psx_ws_cull_lui_hi,    psx_ws_cull_bltz_hi,
                              psx_ws_cull_vxrange,    psx_ws_cull_sxy_and};
    test_host::set_result(kMarginSlot, 0xFFFFFFFF); // m = -1: no helper needs it
    for (Helper helper : helpers) {
        // The log gathers calls across the loop; without clearing it, the second helper would
        // already see two entries.
        test_host::calls().clear();
        // Set again for each helper and not zero, so that a flush, which empties the count, could
        // not go unnoticed.
        s_pending_cycles = 3;
        helper(0x11, 0x22, 0x33, 0x44);
        ASSERT_EQ(callers(), std::vector<int>{kMarginSlot});
        const auto &args = test_host::calls()[0].args;
        EXPECT_EQ((std::array<uint32_t, 4>{uint32_t(args[0]), uint32_t(args[1]), uint32_t(args[2]),
                                           uint32_t(args[3])}),
                  (std::array<uint32_t, 4>{0x11, 0x22, 0x33, 0x44}));
        EXPECT_EQ(s_pending_cycles, 3u);
    }
}

} // namespace
