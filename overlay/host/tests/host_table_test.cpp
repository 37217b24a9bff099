// The recording callback table, the PGXP table, the cells and the memory
// functions, called directly the way a module calls them.
#include <gtest/gtest.h>

#include "psx_host/host.h"

namespace psx_host {
namespace {

// GoogleTest builds a new fixture for each test, so scripts, null slots and traces do not carry
// over.
class HostTable : public testing::Test {
  protected:
    Host host;
    // Bound from host during construction, so host must stay declared before it.
    psx_cpu_context &ctx = host.context();
};

// The filler values must not reach the trace, while ws_nclip_branch keeps all four of its
// arguments. The context pointer is never listed as an argument. Slots that are not scripted
// answer 0 here.
TEST_F(HostTable, EveryFunctionSlotRecordsItsMeaningfulArgumentsInOrder) {
    psx_overlay_callbacks table = host.table();
    EXPECT_EQ(table.slice_block(&ctx, 0x8010D048, 10, 0), 0u);
    table.log_call_entry(0x8010D048, 0xDEAD, 0xBEEF, 0xF00D); // only the first argument carries meaning
    EXPECT_EQ(table.mult_latency_s(0x1234, 0xDEAD, 0xBEEF, 0xF00D), 0u);
    EXPECT_EQ(table.ws_nclip_branch(1, 2, 3, 4), 0u);
    EXPECT_EQ(table.gte_write_ctrl(&ctx, 4, 0x1000), 0u);
    EXPECT_EQ(table.restore_state_escape(), 0u);
    EXPECT_EQ(table.dispatch_call(&ctx, 0x80026BE8, 0x8010D070), 0u);
    EXPECT_EQ(host.trace(), (Trace{
                                slot_event(Slot::slice_block, {0x8010D048, 10, 0}),
                                slot_event(Slot::log_call_entry, {0x8010D048}),
                                slot_event(Slot::mult_latency_s, {0x1234}),
                                slot_event(Slot::ws_nclip_branch, {1, 2, 3, 4}),
                                slot_event(Slot::gte_write_ctrl, {4, 0x1000}),
                                slot_event(Slot::restore_state_escape, {}),
                                slot_event(Slot::dispatch_call, {0x80026BE8, 0x8010D070}),
                            }));
}

TEST_F(HostTable, NullSlotsAreEmptyAndDataSlotsPointAtTheHostsCells) {
    host.set_null(Slot::check_interrupts);
    host.set_null(Slot::bail_first);
    // Taken after the set_null calls, because this copy does not follow later changes. That is why
    // the check after set_recording asks the host for a new table.
    const psx_overlay_callbacks table = host.table();
    EXPECT_EQ(table.check_interrupts, nullptr);
    EXPECT_NE(table.check_interrupts_at, nullptr);
    EXPECT_EQ(table.bail_first, nullptr);
    EXPECT_EQ(table.call_bail, &host.cells().call_bail);
    EXPECT_EQ(table.bail_resolved, &host.cells().bail_resolved);
    EXPECT_EQ(table.last_store_pc, &host.cells().last_store_pc);
    EXPECT_EQ(table.pgxp_ops, &host.pgxp_ops());

    host.set_recording(Slot::check_interrupts);
    EXPECT_NE(host.table().check_interrupts, nullptr);
    // A data slot is a pointer and cannot be called, so giving it a handler is refused.
    EXPECT_THROW(host.script(Slot::pgxp_ops, [](const SlotCall &) { return 0u; }), std::invalid_argument);
}

TEST_F(HostTable, ScriptedSlotsAnswerForTheTestAndCanChangeWhileInUse) {
    psx_overlay_callbacks table = host.table();
    std::vector<std::uint32_t> seen;
    // The table entry looks up the current handler at each call, so the table copied earlier sees
    // the replacement. The first call still returns 5 from the handler already running, and only
    // the second gets 7, which leaves one address in seen.
    host.script(Slot::check_interrupts_at, [&](const SlotCall &call) {
        seen.push_back(call.args[0]);
        EXPECT_EQ(call.ctx, &ctx);
        // A handler may replace itself; the table needs no new init for that.
        host.script(Slot::check_interrupts_at, [](const SlotCall &) { return 7u; });
        return 5u;
    });
    EXPECT_EQ(table.check_interrupts_at(&ctx, 0x80100040), 5u);
    EXPECT_EQ(table.check_interrupts_at(&ctx, 0x80100044), 7u);
    EXPECT_EQ(seen, std::vector<std::uint32_t>{0x80100040});
    EXPECT_EQ(host.trace(), (Trace{slot_event(Slot::check_interrupts_at, {0x80100040}, 5),
                                   slot_event(Slot::check_interrupts_at, {0x80100044}, 7)}));
}

// RAM is little-endian, so 0x89ABCDEF is stored as EF CD AB 89. The half at offset 2 is therefore
// 0x89AB and the byte at offset 1 is 0xCD, both without sign extension. With no credit granted,
// credit_slot keeps its 9.
TEST_F(HostTable, DefaultTimedLoadsReadRamAtTheirWidthAndGrantNoCredit) {
    ASSERT_TRUE(host.ram().write(0x80001000, 4, 0x89ABCDEF));
    ctx.credit_slot = 9;
    psx_overlay_callbacks table = host.table();
    EXPECT_EQ(table.cyc_load_word(&ctx, 0x80001000, 2, 1u << 16), 0x89ABCDEFu);
    EXPECT_EQ(table.cyc_load_half(&ctx, 0x80001002, 3, 1u << 16), 0x89ABu);
    EXPECT_EQ(table.cyc_load_byte(&ctx, 0x80001001, 4, 1u << 16), 0xCDu);
    EXPECT_EQ(table.cyc_lwc2_read(&ctx, 0x80001000), 0x89ABCDEFu);
    // This address is outside RAM: the load gives 0, and its event carries the unmapped mark
    // checked below.
    EXPECT_EQ(table.cyc_load_word(&ctx, 0x00400000, 2, 1u << 16), 0u);
    EXPECT_EQ(ctx.pending_load_reg, PSX_NO_PENDING_LOAD);
    EXPECT_EQ(ctx.pending_load_credit, 0);
    EXPECT_EQ(ctx.credit_slot, 9);
    TraceEvent unmapped = slot_event(Slot::cyc_load_word, {0x00400000, 2, 1u << 16});
    // The event builders have no parameter for the marks, so expected events set them afterwards.
    unmapped.unmapped = true;
    EXPECT_EQ(host.trace().back(), unmapped);
}

// A commit ORs the register number into credit_slot. With the old value left in place, 0x15 | 7
// would give 0x17, which selects register 23 instead of 7. Granting must therefore clear the slot.
TEST_F(HostTable, GrantedCreditsSelectExactlyTheLoadedRegister) {
    host.set_load_credit(3);
    ctx.credit_slot = 0x15; // left over from earlier commits; the next one must not OR into it
    psx_overlay_callbacks table = host.table();
    table.cyc_load_half(&ctx, 0x80000000, 7, 1u << 29);
    EXPECT_EQ(ctx.pending_load_reg, 7);
    EXPECT_EQ(ctx.pending_load_credit, 3);
    EXPECT_EQ(ctx.credit_slot, 0);

    // A scripted load grants what it likes, through the same rule.
    host.script(Slot::cyc_load_word, [&](const SlotCall &call) {
        // The recorded arguments leave out the context, so index 0 is the address and index 1 the
        // target register.
        grant_load_credit(*call.ctx, static_cast<std::uint8_t>(call.args[1]), 1);
        // Does the ordinary RAM read, so the script changes only the credit and the load still
        // returns 0x55.
        return host.default_result(call);
    });
    ASSERT_TRUE(host.ram().write(0x80000010, 4, 0x55));
    EXPECT_EQ(table.cyc_load_word(&ctx, 0x80000010, 12, 1u << 29), 0x55u);
    EXPECT_EQ(ctx.pending_load_reg, 12);
    EXPECT_EQ(ctx.pending_load_credit, 1);
}

// The sum, 4294967305, needs more than 32 bits and would wrap to 9. The ull suffix keeps the
// expected value from wrapping as well.
TEST_F(HostTable, FlushCyclesAccumulatesEveryCountItReceives) {
    psx_overlay_callbacks table = host.table();
    table.flush_cycles(10);
    table.flush_cycles(0xFFFFFFFF);
    EXPECT_EQ(host.cycles_received(), 10ull + 0xFFFFFFFF);
}

// 0x80000200 and 0x00000200 reach the same RAM, as do 0x80000204 and 0xA0000204, but the trace
// keeps each address as the caller gave it. The scratchpad at 0x1F800000 is mapped too. An
// unmapped access does not fail: a read gives 0, and both directions are recorded with the mark.
TEST_F(HostTable, MemoryFunctionsWorkOnRamAndRecordUnmappedAccesses) {
    ctx.write_word(0x80000200, 0x12345678);
    ctx.write_half(0x80000204, 0xABCD);
    ctx.write_byte(0x1F800001, 0x7F);
    EXPECT_EQ(ctx.read_word(0x00000200), 0x12345678u);
    EXPECT_EQ(ctx.read_half(0xA0000204), 0xABCDu);
    EXPECT_EQ(ctx.read_byte(0x1F800001), 0x7Fu);
    ctx.write_word(0x00800000, 1);
    EXPECT_EQ(ctx.read_byte(0xBFC00000), 0u);

    TraceEvent unmapped_write = memory_event(MemoryOp::write_word, {0x00800000, 1});
    unmapped_write.unmapped = true;
    TraceEvent unmapped_read = memory_event(MemoryOp::read_byte, {0xBFC00000});
    unmapped_read.unmapped = true;
    EXPECT_EQ(host.trace(), (Trace{
                                memory_event(MemoryOp::write_word, {0x80000200, 0x12345678}),
                                memory_event(MemoryOp::write_half, {0x80000204, 0xABCD}),
                                memory_event(MemoryOp::write_byte, {0x1F800001, 0x7F}),
                                memory_event(MemoryOp::read_word, {0x00000200}, 0x12345678),
                                memory_event(MemoryOp::read_half, {0xA0000204}, 0xABCD),
                                memory_event(MemoryOp::read_byte, {0x1F800001}, 0x7F),
                                unmapped_write,
                                unmapped_read,
                            }));
}

TEST_F(HostTable, PgxpEntriesChangeInPlaceAtOnce) {
    // A reference to the host's own table, not a copy, so changes to its entries show through it
    // at once.
    const psx_pgxp_ops &ops = *host.table().pgxp_ops;
    ops.store(&ctx, 0xAE020004, 0x80000104, 0x99);
    host.set_pgxp_null(PgxpHook::store);
    EXPECT_EQ(ops.store, nullptr);
    std::vector<std::uint32_t> seen;
    host.script_pgxp(PgxpHook::muldiv,
                     [&](const PgxpCall &call) { seen.assign(call.args.begin(), call.args.end()); });
    // The instruction word and four operands fill all five places an event has for arguments.
    ops.muldiv(&ctx, 0x00850018, 1, 2, 3, 4);
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x00850018, 1, 2, 3, 4}));
    host.set_pgxp_recording(PgxpHook::store);
    ASSERT_NE(ops.store, nullptr);
    // Clearing and restoring an entry leaves no event; only the two calls appear.
    EXPECT_EQ(host.trace(), (Trace{pgxp_event(PgxpHook::store, {0xAE020004, 0x80000104, 0x99}),
                                   pgxp_event(PgxpHook::muldiv, {0x00850018, 1, 2, 3, 4})}));
}

// The call is still carried out and recorded. The mark is what tells it from a call with the
// host's own context.
TEST_F(HostTable, AContextOtherThanTheHostsIsFlagged) {
    psx_cpu_context other{};
    host.table().icache_fetch(&other, 0x80100010);
    TraceEvent expected = slot_event(Slot::icache_fetch, {0x80100010});
    expected.foreign_context = true;
    EXPECT_EQ(host.trace(), Trace{expected});
    EXPECT_NE(format_event(expected).find("[foreign context]"), std::string::npos);
}

// No module has been initialised here, so the memory functions must already be installed when the
// host is constructed.
TEST_F(HostTable, TheContextStartsZeroedWithNoPendingLoad) {
    const psx_cpu_context &fresh = host.context();
    EXPECT_EQ(fresh.pending_load_reg, PSX_NO_PENDING_LOAD);
    EXPECT_EQ(fresh.credit_slot, 0);
    for (std::uint8_t byte : fresh.reserved_runtime0)
        EXPECT_EQ(byte, 0);
    for (std::uint8_t byte : fresh.reserved_runtime1)
        EXPECT_EQ(byte, 0);
    for (std::uint8_t credit : fresh.delay_credit)
        EXPECT_EQ(credit, 0);
    EXPECT_NE(fresh.read_word, nullptr);
    EXPECT_NE(fresh.write_byte, nullptr);
}

// The first host is still alive when the second is constructed. Callbacks such as flush_cycles
// receive no context, so their arguments could not tell two hosts apart.
TEST(HostLifetime, OnlyOneHostAtATime) {
    Host first;
    EXPECT_THROW(Host second, std::logic_error);
}

// The events are built by hand, so the text form is tested without a host. Function names keep
// eight digits while other numbers are unpadded, as in 0x400000. A leave line shows its result
// before next_pc, the reverse of the order in which leave_event takes them.
TEST(TraceText, OneReadableLinePerEvent) {
    TraceEvent unmapped = memory_event(MemoryOp::read_word, {0x00400000}, 0);
    unmapped.unmapped = true;
    const Trace trace = {
        enter_event(0x8010D048, 0),
        slot_event(Slot::slice_block, {0x8010D048, 10, 0}, 0),
        slot_event(Slot::log_call_entry, {0x8010D048}),
        memory_event(MemoryOp::write_word, {0x80100104, 0x12}),
        unmapped,
        pgxp_event(PgxpHook::load, {0x8E020108, 0x80100108, 5}),
        main_program_event(0x80026BE8, 0x8010D070),
        leave_event(0x8010D048, 0x80026BE8, 0),
    };
    EXPECT_EQ(format_trace(trace), "enter func_8010D048 next_pc=0x0\n"
                                   "slice_block(0x8010D048, 0xA, 0x0) -> 0x0\n"
                                   "log_call_entry(0x8010D048)\n"
                                   "write_word(0x80100104, 0x12)\n"
                                   "read_word(0x400000) -> 0x0 [unmapped]\n"
                                   "pgxp.load(0x8E020108, 0x80100108, 0x5)\n"
                                   "main program 0x80026BE8 ra=0x8010D070\n"
                                   "leave func_8010D048 -> 0x0 next_pc=0x80026BE8\n");
}

} // namespace
} // namespace psx_host
