// The flush, the module exports and the rules of (re-)initialisation.
#include "layer_fixture.h"

namespace {

using test_host::kAltFlushCycles;
using test_host::kFlushCycles;

// The fixture has already run overlay_init here.
TEST_F(LayerTest, AbiVersionIsAnsweredAlways) {
    EXPECT_EQ(overlay_abi(), 0x20023u);
}

TEST_F(LayerTest, FlushWithNothingPendingCallsNothing) {
    overlay_flush_cycles();
    EXPECT_TRUE(test_host::calls().empty());
}

// The second flush finds the counter at zero and makes no call, so the log holds one entry. The
// mask drops the upper half of the recorded register, which a 32-bit argument leaves undefined.
TEST_F(LayerTest, FlushHandsOverPendingCyclesOnce) {
    s_pending_cycles = 12;
    overlay_flush_cycles();
    overlay_flush_cycles();
    ASSERT_EQ(callers(), std::vector<int>{kFlushCycles});
    EXPECT_EQ(test_host::calls()[0].args[0] & 0xFFFFFFFF, 12u);
    EXPECT_EQ(s_pending_cycles, 0u);
}

// Without a receiver the count is still zeroed, so cycles do not pile up for a table installed
// later.
TEST_F(LayerTest, FlushWithoutSlotDiscardsCycles) {
    clear_slot(kFlushCycles);
    s_pending_cycles = 12;
    overlay_flush_cycles();
    EXPECT_EQ(s_pending_cycles, 0u);
    EXPECT_TRUE(test_host::calls().empty());
}

// The counter is zeroed before the host runs, so what the host charges from inside its callback stays
// pending for the next flush.
TEST_F(LayerTest, CyclesChargedDuringTheFlushStayPending) {
    // The recorder runs this action inside the flush. The 12 cycles are already on their way and
    // the counter reads 0, so the 3 charged here are what remains. Zeroing the counter after the
    // call would lose them.
    test_host::on_call(kFlushCycles, [](const test_host::Call &) {
        EXPECT_EQ(s_pending_cycles, 0u);
        psx_cpu_charge(3);
    });
    s_pending_cycles = 12;
    overlay_flush_cycles();
    EXPECT_EQ(s_pending_cycles, 3u);
}

TEST_F(LayerTest, InitCopiesTheTable) {
    s_pending_cycles = 5;
    // Changes only the fixture's table. Without install() the module does not see it.
    test_host::set_slot(table, kFlushCycles, nullptr);
    overlay_flush_cycles();
    EXPECT_EQ(callers(), std::vector<int>{kFlushCycles}) << "the module must keep its own copy";
}

// The cells are locals of this test. The next SetUp points the bail pointers back at the module's
// own cells, which init with null slots would not do.
TEST_F(LayerTest, InitTakesTheHostCells) {
    uint64_t call_bail = 0, bail_first = 0, bail_resolved = 0;
    uint32_t last_store = 0;
    table.call_bail = &call_bail;
    table.bail_first = &bail_first;
    table.bail_resolved = &bail_resolved;
    table.last_store_pc = &last_store;
    install();
    EXPECT_EQ(g_psx_call_bail_p, &call_bail);
    EXPECT_EQ(g_psx_bail_first_p, &bail_first);
    EXPECT_EQ(g_psx_bail_resolved_p, &bail_resolved);
    EXPECT_EQ(g_psx_last_store_pc_p, &last_store);
}

// Null data slots are handled in two ways: the three bail pointers keep the cells of the earlier
// table, while the store pointer goes back to the module's local cell.
TEST_F(LayerTest, NullDataSlotsKeepBailCellsAndReturnTheStoreCell) {
    EXPECT_EQ(g_psx_call_bail_p, &s_bail_dummy);
    EXPECT_EQ(g_psx_last_store_pc_p, &s_last_store_pc_local);

    uint64_t call_bail = 0, bail_first = 0, bail_resolved = 0;
    uint32_t last_store = 0;
    psx_overlay_callbacks first = table;
    first.call_bail = &call_bail;
    first.bail_first = &bail_first;
    first.bail_resolved = &bail_resolved;
    first.last_store_pc = &last_store;
    // Two direct calls in a row: the first sets all four pointers, the second shows which of them
    // survive null slots.
    overlay_init(&first);
    overlay_init(&table); // all four data slots null

    EXPECT_EQ(g_psx_call_bail_p, &call_bail);
    EXPECT_EQ(g_psx_bail_first_p, &bail_first);
    EXPECT_EQ(g_psx_bail_resolved_p, &bail_resolved);
    EXPECT_EQ(g_psx_last_store_pc_p, &s_last_store_pc_local);
}

TEST_F(LayerTest, ReinitKeepsPendingCyclesForTheNewTable) {
    s_pending_cycles = 21;
    psx_overlay_callbacks second = table;
    // The alternative recorder sits in the same slot but logs under another number, which tells
    // the two tables' flushes apart.
    test_host::set_slot(second, kFlushCycles, test_host::recorder(kAltFlushCycles));
    overlay_init(&second);
    EXPECT_TRUE(test_host::calls().empty()) << "init must not flush";
    EXPECT_EQ(s_pending_cycles, 21u);
    overlay_flush_cycles();
    ASSERT_EQ(callers(), std::vector<int>{kAltFlushCycles});
    EXPECT_EQ(test_host::calls()[0].args[0] & 0xFFFFFFFF, 21u);
}

// Init may move the pointers to these cells but must not write to the cells themselves.
TEST_F(LayerTest, InitLeavesTheLocalCellsAlone) {
    s_last_store_pc_local = 0x8010D06C;
    s_bail_dummy = 4;
    install();
    EXPECT_EQ(s_last_store_pc_local, 0x8010D06Cu);
    EXPECT_EQ(s_bail_dummy, 4u);
}

// The return address goes to the slot as it stands after the flush's callback.
TEST_F(LayerTest, DispatchCallReadsTheReturnAddressAfterTheFlush) {
    ctx.gpr[31] = 0x80100010;
    psx_cpu_context *context = &ctx;
    test_host::on_call(kFlushCycles, [context](const test_host::Call &) { context->gpr[31] = 0x80100020; });
    // At least one cycle must be pending, or the flush would make no call and the action would not
    // change the register.
    s_pending_cycles = 1;
    psx_dispatch_call(&ctx, 0x80026BE8);
    ASSERT_EQ(callers(), (std::vector<int>{kFlushCycles, 0}));
    EXPECT_EQ(test_host::calls()[1].args[2] & 0xFFFFFFFF, 0x80100020u);
}

// The slot is read after the flush, so a flush callback that re-initialises the module redirects it.
TEST_F(LayerTest, TimedStubReadsItsSlotAfterTheFlush) {
    psx_overlay_callbacks second = table;
    test_host::set_slot(second, 21, nullptr);
    // Calls overlay_init directly because install() would also clear the log and lose the flush
    // just recorded. A stub that had read slot 21 beforehand would call its recorder and return
    // 0xC0DE0015 instead of 0.
    test_host::on_call(kFlushCycles, [&second](const test_host::Call &) { overlay_init(&second); });
    s_pending_cycles = 1;
    EXPECT_EQ(psx_icache_fetch(&ctx, 0x80100000), 0u);
    EXPECT_EQ(callers(), std::vector<int>{kFlushCycles});
}

} // namespace
