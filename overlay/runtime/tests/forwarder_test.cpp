// The plain forwarders hand over the caller's arguments untouched, register and stack arguments alike and
// all 64 bits of each, and the slot's return value comes back unchanged; their fallbacks at the edges.
#include "layer_fixture.h"

#include <string>

namespace {

using Wide = uint64_t (*)(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t);

// One row for each forwarding stub, filled from PSX_FORWARDERS. The slot number also tells which
// recorder must have been reached.
struct Forwarder {
    const char *stub;
    int slot;
    Wide call; // the stub, called as if it took eight 64-bit arguments
};

template <typename Fn> Wide as_wide(Fn fn) {
    return reinterpret_cast<Wide>(reinterpret_cast<void (*)()>(fn));
}

#define PSX_FORWARDER_ROW(offset, slot, stub, args, fallback) {#stub, (offset) / 8, as_wide(&stub)},
const std::vector<Forwarder> kForwarders = {PSX_OVERLAY_SLOTS(PSX_OVERLAY_SLOT_SKIP, PSX_FORWARDER_ROW,
                                                              PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP)};
#undef PSX_FORWARDER_ROW

class ForwarderArgs : public LayerTest, public ::testing::WithParamInterface<Forwarder> {};

// Calls the stub with eight full 64-bit values and compares what the recorder got. A dropped,
// swapped or narrowed argument shows up as a difference in the array.
TEST_P(ForwarderArgs, SlotReceivesEveryArgumentUntouched) {
    const Forwarder &fw = GetParam();
    // Each value has its own upper half, and bit 31 is set in each lower half. Cutting the first
    // one to 32 bits would give 0x0000000080000001, sign-extending it 0xFFFFFFFF80000001, and
    // neither matches. The last digit gives the position, so swapped arguments are seen too.
    const std::array<uint64_t, 8> args = {0x1111111180000001, 0x2222222280000002, 0x3333333380000003,
                                          0x4444444480000004, 0x5555555580000005, 0x6666666680000006,
                                          0x7777777780000007, 0x8888888880000008};
    test_host::set_result(fw.slot, 0xFEDCBA9876543210);
    // A nonzero count makes a flush visible: it would add a second recorded call and zero the
    // counter.
    s_pending_cycles = 9;
    uint64_t result = fw.call(args[0], args[1], args[2], args[3], args[4], args[5], args[6], args[7]);
    ASSERT_EQ(test_host::calls().size(), 1u);
    EXPECT_EQ(test_host::calls()[0].who, fw.slot);
    EXPECT_EQ(test_host::calls()[0].args, args);
    EXPECT_EQ(result, 0xFEDCBA9876543210u);
    EXPECT_EQ(s_pending_cycles, 9u);
}

// The stub's name becomes the suffix of the test name, so it has to be unique among the rows.
INSTANTIATE_TEST_SUITE_P(All, ForwarderArgs, ::testing::ValuesIn(kForwarders),
                         [](const ::testing::TestParamInfo<Forwarder> &info) {
                             return std::string(info.param.stub);
                         });

// One call of a stub whose slot is empty, with the value the stub must then produce by itself.
struct FallbackCase {
    const char *what;
    uint32_t (*stub)(uint32_t, uint32_t, uint32_t, uint32_t);
    int slot;
    uint32_t a, b, c, d;
    uint32_t expected;
};

class ForwarderFallback : public LayerTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ForwarderFallback, GivesTheRowsValue) {
    const FallbackCase &fc = GetParam();
    // clear_slot installs the table again, which also empties the log, so the check for no calls
    // below covers the stub alone.
    clear_slot(fc.slot);
    EXPECT_EQ(fc.stub(fc.a, fc.b, fc.c, fc.d), fc.expected);
    EXPECT_TRUE(test_host::calls().empty());
}

// The backdrop rows show that only the low 16 bits count: 0x00018000 is cut to 0x8000 and
// sign-extended to 0xFFFF8000, while 0xFFFF7FFF gives 0x7FFF. The nclip_sign rows reduce a signed
// value to -1, 0 or 1, using the extremes of both signs.
INSTANTIATE_TEST_SUITE_P(
    Edges, ForwarderFallback,
    ::testing::Values(
        FallbackCase{"backdrop_x_sign_extends", psx_ws_backdrop_x, 12, 0x00018000, 0, 0, 0, 0xFFFF8000},
        FallbackCase{"backdrop_x_positive", psx_ws_backdrop_x, 12, 0xFFFF7FFF, 0, 0, 0, 0x00007FFF},
        FallbackCase{"nclip_sign_negative", gte_nclip_exact_sign, 50, 0x80000000, 0, 0, 0, 0xFFFFFFFF},
        FallbackCase{"nclip_sign_zero", gte_nclip_exact_sign, 50, 0, 0, 0, 0, 0},
        FallbackCase{"nclip_sign_positive", gte_nclip_exact_sign, 50, 0x7FFFFFFF, 0, 0, 0, 1},
        FallbackCase{"masked_reject_nonzero", psx_ws_masked_reject, 47, 0x80000000, 0, 0, 0, 1},
        FallbackCase{"masked_reject_zero", psx_ws_masked_reject, 47, 0, 5, 5, 5, 0},
        FallbackCase{"nclip_branch_fourth", psx_ws_nclip_branch, 48, 1, 2, 3, 4, 4},
        FallbackCase{"aspect_cone_second", psx_ws_aspect_cone_result, 40, 1, 2, 3, 4, 2},
        FallbackCase{"margin_zero", psx_ws_x_margin, 13, 1, 2, 3, 4, 0}),
    [](const ::testing::TestParamInfo<FallbackCase> &info) { return std::string(info.param.what); });

// The inline forms that translated code expands for forwarded slots (the assembly stubs above are not
// built from them): the operand or the own address goes first, nothing is flushed, an empty slot gives 0.
struct InlineForm {
    const char *what;
    int slot;
    uint32_t (*call)(uint32_t value);
    bool returns;
};

// log_call_entry yields no value, so its lambda supplies the 0 itself and the row is marked as not
// returning.
const InlineForm kInlineForms[] = {
    {"mult_latency_s", 24, [](uint32_t rs) { return psx_mult_latency_s_inline(rs); }, true},
    {"mult_latency_u", 25, [](uint32_t rs) { return psx_mult_latency_u_inline(rs); }, true},
    {"log_call_entry", 7,
     [](uint32_t own) {
         psx_log_call_entry_inline(own);
         return 0u;
     },
     false},
};

class ForwarderInline : public LayerTest, public ::testing::WithParamInterface<InlineForm> {
  protected:
    static constexpr uint32_t kValue = 0x8010D048;
};

TEST_P(ForwarderInline, SlotReceivesTheValueWithoutFlush) {
    const InlineForm &form = GetParam();
    s_pending_cycles = 9;
    uint32_t result = form.call(kValue);
    ASSERT_EQ(callers(), std::vector<int>{form.slot});
    // The slot takes a 32-bit value, so only the lower half of the recorded register is defined
    // and compared.
    EXPECT_EQ(static_cast<uint32_t>(test_host::calls()[0].args[0]), kValue);
    if (form.returns) {
        // The default result differs for each slot, 0xC0DE0018 for slot 24, so a match proves
        // which slot answered.
        EXPECT_EQ(result, static_cast<uint32_t>(test_host::default_result(form.slot)));
    }
    EXPECT_EQ(s_pending_cycles, 9u);
}

TEST_P(ForwarderInline, EmptySlotGivesZero) {
    const InlineForm &form = GetParam();
    clear_slot(form.slot);
    s_pending_cycles = 9;
    // For the row that returns nothing, the 0 comes from its lambda; what counts there is that no
    // call is recorded.
    EXPECT_EQ(form.call(kValue), 0u);
    EXPECT_TRUE(test_host::calls().empty());
    EXPECT_EQ(s_pending_cycles, 9u);
}

INSTANTIATE_TEST_SUITE_P(Forms, ForwarderInline, ::testing::ValuesIn(kInlineForms),
                         [](const ::testing::TestParamInfo<InlineForm> &info) {
                             return std::string(info.param.what);
                         });

// The fallback takes each argument as 32 bits, whatever the caller left in the upper half.
TEST_F(LayerTest, ForwarderFallbackIgnoresUpperHalves) {
    clear_slot(48);
    // The wide type is needed to put 0xABCD0000 above the fourth argument; a call through the
    // stub's own type could not pass it.
    auto nclip_branch = as_wide(&psx_ws_nclip_branch);
    EXPECT_EQ(static_cast<uint32_t>(nclip_branch(1, 2, 3, 0xABCD000000000004, 0, 0, 0, 0)), 4u);
}

} // namespace
