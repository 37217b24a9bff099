// The dispatcher on the test module: following next_pc across functions, into
// the main program and back, and each way a run can end.
#include <gtest/gtest.h>

#include "psx_host/dispatcher.h"
#include "test_module_fixture.h"

namespace psx_host {
namespace {

class Dispatcher : public TestModuleHost {
  protected:
    // Overriding SetUp replaces the base version, so the base must be called explicitly. If the
    // write fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        TestModuleHost::SetUp();
        ASSERT_TRUE(host.ram().write(0x80010008, 4, 5)); // the word that lw v0, 8(s0) loads
    }
};

// The five steps are the entry at 0x80100010, the called function at 0x80100040, the caller again
// at 0x80100020, the main program at 0x80026BE8 and the caller at 0x80100028. The loaded 5 plus
// the callee's 1 leaves 6 in v0. The flushed cycles add up as 1 + 2 + 3 + 2 + 1 + 1 = 10.
TEST_F(Dispatcher, FollowsNextPcThroughAFunctionCallAndTheMainProgramBackToTheCaller) {
    const RunResult result = run(host, function(0x80100010), 0);
    EXPECT_EQ(result.end, RunEnd::stopped);
    EXPECT_EQ(result.next_pc, 0x80030000u);
    EXPECT_EQ(result.steps, 5u);
    EXPECT_EQ(ctx.gpr[2], 6u);
    EXPECT_EQ(ctx.gpr[31], 0x80030000u);
    EXPECT_EQ(host.cycles_received(), 10u);
    // The function stores ra at sp and loads it back from there, so the same pair appears in the
    // store and in the later load. The last argument of each timed load has the bit of its base
    // register set: 16 for s0, 29 for sp.
    const std::uint32_t sp = 0x801FFF00, ra = 0x80030000;
    EXPECT_EQ(host.trace(),
              (Trace{
                  enter_event(0x80100010, 0),
                  slot_event(Slot::log_call_entry, {0x80100010}),
                  slot_event(Slot::slice_block, {0x80100010, 4, 0}),
                  slot_event(Slot::icache_fetch, {0x80100010}),
                  slot_event(Slot::flush_cycles, {1}),
                  memory_event(MemoryOp::write_word, {sp, ra}),
                  pgxp_event(PgxpHook::store, {0xAFBF0000, sp, ra}),
                  slot_event(Slot::cyc_load_word, {0x80010008, 2, 1u << 16}, 5),
                  pgxp_event(PgxpHook::load, {0x8E020008, 0x80010008, 5}),
                  slot_event(Slot::flush_cycles, {2}),
                  slot_event(Slot::check_interrupts_at, {0x80100040}),
                  leave_event(0x80100010, 0x80100040, 0),
                  // The dispatcher passes the address even where it is the function's own entry.
                  enter_event(0x80100040, 0x80100040),
                  slot_event(Slot::log_call_entry, {0x80100040}),
                  slot_event(Slot::slice_block, {0x80100040, 3, 0}),
                  slot_event(Slot::icache_fetch, {0x80100040}),
                  pgxp_event(PgxpHook::alu, {0x24420001, 6, 5, 1}),
                  slot_event(Slot::flush_cycles, {3}),
                  slot_event(Slot::check_interrupts_at, {0x80100020}),
                  leave_event(0x80100040, 0x80100020, 0),
                  enter_event(0x80100010, 0x80100020),
                  slot_event(Slot::slice_block, {0x80100020, 2, 0}),
                  slot_event(Slot::icache_fetch, {0x80100020}),
                  slot_event(Slot::flush_cycles, {2}),
                  slot_event(Slot::check_interrupts_at, {0x80026BE8}),
                  leave_event(0x80100010, 0x80026BE8, 0),
                  main_program_event(0x80026BE8, 0x80100028),
                  enter_event(0x80100010, 0x80100028),
                  slot_event(Slot::slice_block, {0x80100028, 3, 0}),
                  slot_event(Slot::icache_fetch, {0x80100028}),
                  slot_event(Slot::cyc_load_word, {sp, 31, 1u << 29}, ra),
                  pgxp_event(PgxpHook::load, {0x8FBF0000, sp, ra}),
                  slot_event(Slot::flush_cycles, {1}),
                  slot_event(Slot::icache_fetch, {0x80100030}),
                  slot_event(Slot::flush_cycles, {1}),
                  slot_event(Slot::check_interrupts_at, {ra}),
                  leave_event(0x80100010, ra, 0),
              }))
        << format_trace(host.trace());
}

TEST_F(Dispatcher, StopsAtTheStopAddressOrTheStepLimit) {
    // With stop unset the run can still end as stopped, at the return address that ra held on
    // entry.
    struct Case {
        std::optional<std::uint32_t> stop;
        std::size_t step_limit;
        RunEnd end;
        std::uint32_t next_pc;
        std::size_t steps;
    };
    // All rows cut the same five-step run at different points. A limit of 3 ends just before the
    // main program, whose address is left in next_pc. A limit of 5 is used up exactly on arrival
    // at the return address, and the stop wins over the limit. A limit of 0 runs nothing and hands
    // back the starting next_pc.
    const Case cases[] = {
        {0x80100040, 100, RunEnd::stopped, 0x80100040, 1},
        {0x80100028, 100, RunEnd::stopped, 0x80100028, 4}, // after the main program's visit
        {std::nullopt, 3, RunEnd::step_limit, 0x80026BE8, 3},
        {std::nullopt, 5, RunEnd::stopped, 0x80030000, 5},
        {std::nullopt, 0, RunEnd::step_limit, 0, 0},
    };
    for (const Case &c : cases) {
        // Names the failing row. An unset stop shows as 0, and the limit prints in hex as well, so
        // 100 appears as 64.
        SCOPED_TRACE(testing::Message()
                     << "stop " << std::hex << c.stop.value_or(0) << " limit " << c.step_limit);
        // A run cut short leaves ra changed by the calls it made, for example 0x80100028 after the
        // limit of 3. The next row would then start with the wrong return address.
        ctx.gpr[31] = 0x80030000;
        RunOptions options;
        options.stop = c.stop;
        options.step_limit = c.step_limit;
        const RunResult result = run(host, function(0x80100010), 0, options);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.next_pc, c.next_pc);
        EXPECT_EQ(result.steps, c.steps);
    }
}

// 0x80100014 lies inside the function but is not a place it can be entered at. The function asks
// native_bad_entry, returns that slot's answer and runs no block, so the trace has just three
// events. The scripted 0xBAD makes the answer's path to last_result visible.
TEST_F(Dispatcher, ABadEntryEndsTheRunWithTheRefusedAddress) {
    host.script(Slot::native_bad_entry, [](const SlotCall &) { return 0xBADu; });
    const RunResult result = run(host, function(0x80100010), 0x80100014);
    EXPECT_EQ(result.end, RunEnd::bad_entry);
    EXPECT_EQ(result.next_pc, 0x80100014u);
    EXPECT_EQ(result.last_result, 0xBADu);
    EXPECT_EQ(host.trace(), (Trace{enter_event(0x80100010, 0x80100014),
                                   slot_event(Slot::native_bad_entry, {0x80100010, 0x80100014}, 0xBAD),
                                   leave_event(0x80100010, 0x80100014, 0xBAD)}));
}

TEST_F(Dispatcher, ASliceBailEndsTheRunAtTheHeldBlockWhichResumesLater) {
    // The counter is touched only when the block address matches, because && stops early. The
    // first visit to 0x80100020 therefore bails with 9, and later visits get 0 and go on.
    int bails = 1;
    host.script(Slot::slice_block,
                [&](const SlotCall &call) { return call.args[0] == 0x80100020 && bails-- > 0 ? 9u : 0u; });
    // The result names the held block, 0x80100020, although the function itself left next_pc at 0.
    // Resuming must use the result's address, since 0 would start the function from its beginning.
    const RunResult bailed = run(host, function(0x80100010), 0);
    EXPECT_EQ(bailed.end, RunEnd::slice_bail);
    EXPECT_EQ(bailed.next_pc, 0x80100020u);
    EXPECT_EQ(bailed.last_result, 9u);
    EXPECT_EQ(ctx.next_pc, 0u); // the host leaves next_pc as the function left it
    EXPECT_EQ(host.trace().back(), leave_event(0x80100010, 0, 9));

    // Cleared so that the front of the trace is the first event of the resumed run.
    host.clear_trace();
    RunOptions to_the_caller;
    to_the_caller.stop = 0x80030000; // ra now holds the bailed function's own return address
    // run_from is given only an address inside the function. It finds the function that contains
    // it, 0x80100010, and enters that with the address as next_pc.
    const RunResult resumed = run_from(host, bailed.next_pc, to_the_caller);
    EXPECT_EQ(resumed.end, RunEnd::stopped);
    ASSERT_FALSE(host.trace().empty());
    EXPECT_EQ(host.trace().front(), enter_event(0x80100010, 0x80100020));
    EXPECT_EQ(ctx.gpr[31], 0x80030000u);
}

// The held block is entered twice in a row within one run. That makes five enters instead of four,
// and with the main program's visit six steps instead of five.
TEST_F(Dispatcher, ASliceBailCanBeResumedAtOnce) {
    int bails = 1;
    host.script(Slot::slice_block,
                [&](const SlotCall &call) { return call.args[0] == 0x80100020 && bails-- > 0 ? 9u : 0u; });
    RunOptions options;
    options.resume_slice_bails = true;
    const RunResult result = run(host, function(0x80100010), 0, options);
    EXPECT_EQ(result.end, RunEnd::stopped);
    EXPECT_EQ(result.steps, 6u);
    const Trace enters = events_of(host.trace(), EventKind::enter);
    ASSERT_EQ(enters.size(), 5u);
    EXPECT_EQ(enters[2], enter_event(0x80100010, 0x80100020));
    EXPECT_EQ(enters[3], enter_event(0x80100010, 0x80100020));
}

// The callback's return value is where the run goes on, and returning ra acts like the main
// program's own return. The 0x77 survives to the end because the code after the visit does not
// write v0.
TEST_F(Dispatcher, TheMainProgramCanBeScripted) {
    std::vector<std::uint32_t> visited;
    RunOptions options;
    options.main_program = [&](Host &h, std::uint32_t address) {
        visited.push_back(address);
        h.context().gpr[2] = 0x77; // the main program's return value
        return h.context().gpr[31];
    };
    EXPECT_EQ(run(host, function(0x80100010), 0, options).end, RunEnd::stopped);
    EXPECT_EQ(visited, std::vector<std::uint32_t>{0x80026BE8});
    EXPECT_EQ(ctx.gpr[2], 0x77u);
}

TEST_F(Dispatcher, GrantedLoadCreditsLetTheFollowingInstructionsRunUncharged) {
    host.set_load_credit(2);
    ctx.credit_slot = 0x11; // left over: unless the grant clears it, the commit ORs into it and misses
    ASSERT_EQ(run(host, function(0x80100010), 0).end, RunEnd::stopped);
    // lw v0 grants 2: jal is charged and commits, nop and addiu v0 spend the
    // credit, and addiu clears it as it names v0. lw ra grants 2 again: jr
    // commits, the last nop spends one.
    std::vector<std::uint32_t> flushed;
    for (const TraceEvent &event : events_of(host.trace(), EventKind::slot)) {
        if (event.what == static_cast<std::uint8_t>(Slot::flush_cycles)) flushed.push_back(event.args[0]);
    }
    // Without credit the flushes are 1, 2, 3, 2, 1, 1. The nop after jal and the addiu each take
    // one off their flush, and the last nop's flush disappears, so 10 cycles become 7.
    EXPECT_EQ(flushed, (std::vector<std::uint32_t>{1, 1, 2, 2, 1}));
    EXPECT_EQ(host.cycles_received(), 7u);
    EXPECT_EQ(ctx.delay_credit[2], 0);
    // The grant of 2 less the one spent by the last nop.
    EXPECT_EQ(ctx.delay_credit[31], 1);
    EXPECT_EQ(ctx.credit_slot, 31);
    EXPECT_EQ(ctx.pending_load_reg, PSX_NO_PENDING_LOAD);
}

// The cell is read inside the observer, at the moment the write is recorded, since reading it
// after the call would not show when it was set. The optional stays empty if no word is written,
// so a missing store fails too.
TEST_F(Dispatcher, TheLastStoreCellHoldsTheStoresAddressWhenItsWriteRuns) {
    std::optional<std::uint32_t> cell_at_write;
    host.set_observer([&](const TraceEvent &event) {
        if (event.kind == EventKind::memory && event.what == static_cast<std::uint8_t>(MemoryOp::write_word))
            cell_at_write = host.cells().last_store_pc;
    });
    host.call(function(0x80100010), 0);
    EXPECT_EQ(cell_at_write, 0x80100010u);
}

// A module keeps using the table from its last init. After set_null alone the first call still
// reaches check_interrupts_at. Once init has run again, the module falls back to check_interrupts,
// which is given no address.
TEST_F(Dispatcher, ANullSlotReachesTheModuleAtItsNextInit) {
    host.set_null(Slot::check_interrupts_at);
    host.call(function(0x80100040), 0);
    EXPECT_EQ(events_of(host.trace(), EventKind::slot).back(),
              slot_event(Slot::check_interrupts_at, {0x80030000}));

    host.init(*module);
    host.clear_trace();
    host.call(function(0x80100040), 0);
    EXPECT_EQ(events_of(host.trace(), EventKind::slot).back(), slot_event(Slot::check_interrupts, {}));
}

// The flush happens inside the latency handler, yet mult_latency_s comes first in the trace: a
// call takes its place when it begins, and its result is filled in when the handler returns. The
// cycles split into 1 collected by the handler and 2 flushed at the end.
TEST_F(Dispatcher, FlushingTheModuleHandsOverItsPendingCyclesAndTheTraceKeepsCallOrder) {
    // The multiply's latency is asked with the mult's own cycle pending; the
    // host collects it from inside that call.
    host.script(Slot::mult_latency_s, [&](const SlotCall &) {
        host.flush(*module);
        return 5u;
    });
    ctx.gpr[4] = 3;
    ctx.gpr[5] = 4;
    host.call(function(0x80100050), 0);
    EXPECT_EQ(
        events_of(host.trace(), EventKind::slot),
        (Trace{slot_event(Slot::log_call_entry, {0x80100050}),
               slot_event(Slot::slice_block, {0x80100050, 3, 0}),
               slot_event(Slot::icache_fetch, {0x80100050}), slot_event(Slot::mult_latency_s, {3}, 5),
               slot_event(Slot::flush_cycles, {1}), slot_event(Slot::muldiv_set, {5}),
               slot_event(Slot::flush_cycles, {2}), slot_event(Slot::check_interrupts_at, {0x80030000})}));
    EXPECT_EQ(host.cycles_received(), 3u);
    EXPECT_EQ(ctx.lo, 12u);
}

// The address is within the loaded module but below its first function, so there is nothing to
// enter. The run ends without even an enter event and reports the address it was asked for. An
// extent check alone would not catch this.
TEST(DispatcherExtent, AnAddressInsideAModuleBelowEveryFunctionHasNoFunction) {
    Host host;
    host.init(host.load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = std::nullopt}));
    const RunResult result = run_from(host, 0x80100004);
    EXPECT_EQ(result.end, RunEnd::no_function);
    EXPECT_EQ(result.next_pc, 0x80100004u);
    EXPECT_TRUE(host.trace().empty());
}

} // namespace
} // namespace psx_host
