// Module ovl100-a through the reference host: the walk through its smallest function with every host call
// in order, entries, resumes and bail-outs, the call through the routine table, the unaligned pairs of the
// first block, and the drawing function run end to end with its loops and thirteen calls into the main
// program.
#include "ovl100a_records.h"

#include <algorithm>
#include <map>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kTableCall = 0x8010001C, kDrawing = 0x80100060, kCounter = 0x801004B0;
TEST(Ovl100A, CounterWalkMakesEveryHostCallInOrder) {
    ModuleHost m(kOvl100A);
    write_counter_record(m.host.ram(), 5, 3, 0);
    std::vector<std::uint32_t> last_store_at_write;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event.kind == EventKind::memory) last_store_at_write.push_back(m.host.cells().last_store_pc);
    });
    const CallResult result = m.host.call(m.function(kCounter), 0);

    const std::uint32_t r = kRecord, ra = 0x80030000;
    auto w = [&](std::uint32_t pc) { return m.word_at(pc); };
    const Trace expected = {
        enter_event(kCounter, 0),
        call_entry(kCounter),
        slice(kCounter, 4),
        fetch(kCounter),
        timed_load_half(r, 2, 4, 5),
        load(w(0x801004B0), r, 5), // lhu v0, 0(a0)
        timed_load_word(r + 4, 3, 4, 0),
        load(w(0x801004B4), r + 4, 0), // lw v1, 4(a0)
        // bne v1, zero and its nop: equal, so on to the block after the delay slot
        flush(2),
        interrupts_at(0x801004C0),
        slice(0x801004C0, 5),
        fetch(0x801004C0),
        slot_event(Slot::cyc_load_half, {r + 2, 5, 1u << 4}, 3),
        load(w(0x801004C0), r + 2, 3), // lh a1, 2(a0)
        timed_load_half(r + 8, 6, 4, 0x1234),
        load(w(0x801004C4), r + 8, 0x1234), // lhu a2, 8(a0)
        alu(w(0x801004C8), 1, 3, 16),       // slti a3, a1, 16
        // beq a3, zero: its delay slot starts a line
        flush(2),
        fetch(0x801004D0),
        alu(w(0x801004D0), 6, 5, 1), // addiu v0, v0, 1
        flush(1),
        interrupts_at(0x801004D4),
        slice(0x801004D4, 2),
        fetch(0x801004D4),
        flush(1),
        write_half(r, 6),
        store(w(0x801004D4), r, 6), // sh v0, 0(a0)
        flush(1),
        write_half(r + 10, 0x1234),
        store(w(0x801004D8), r + 10, 0x1234), // sh a2, 10(a0)
        // no branch: straight into the next block's prologue
        slice(0x801004DC, 2),
        fetch(0x801004DC),
        flush(1),
        fetch(0x801004E0),
        flush(1),
        interrupts_at(ra),
        leave_event(kCounter, ra, 0),
    };
    EXPECT_EQ(m.host.trace(), expected) << format_trace(m.host.trace());
    EXPECT_EQ(result.next_pc, ra);
    EXPECT_EQ(last_store_at_write, (std::vector<std::uint32_t>{0x801004D4, 0x801004D8}));
    EXPECT_EQ(m.host.ram().read(kRecord, 2), 6u);
    EXPECT_EQ(m.host.cycles_received(), 9u); // nine instructions that are not loads
}

TEST(Ovl100A, CounterTakesEachBranchToTheReturnBlock) {
    struct Case {
        const char *what;
        std::uint16_t limit;
        std::uint32_t busy;
        Trace transitions; // the interrupt checks on the way, the exit's included
        std::uint32_t counter_after;
    };
    const std::uint32_t ra = 0x80030000;
    const Case cases[] = {
        {"busy", 3, 1, {interrupts_at(0x801004DC), interrupts_at(ra)}, 5},
        {"at its limit", 16, 0, {interrupts_at(0x801004C0), interrupts_at(0x801004DC), interrupts_at(ra)}, 5},
        {"below a negative limit",
         0xFFF0,
         0,
         {interrupts_at(0x801004C0), interrupts_at(0x801004D4), interrupts_at(ra)},
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ModuleHost m(kOvl100A);
        write_counter_record(m.host.ram(), 5, c.limit, c.busy);
        m.host.call(m.function(kCounter), 0);
        Trace checks;
        for (const TraceEvent &event : m.host.trace())
            if (event.kind == EventKind::slot && event.what == std::uint8_t(Slot::check_interrupts_at))
                checks.push_back(event);
        EXPECT_EQ(checks, c.transitions);
        EXPECT_EQ(m.host.ram().read(kRecord, 2), c.counter_after);
    }
}

TEST(Ovl100A, SliceAnswerAtTheSecondCounterBlockReturnsRightAfterItsInterruptCheck) {
    ModuleHost m(kOvl100A);
    write_counter_record(m.host.ram(), 5, 3, 0);
    m.host.script(Slot::slice_block,
                  [](const SlotCall &call) { return call.args[0] == 0x801004C0 ? 4u : 0u; });
    const CallResult result = m.host.call(m.function(kCounter), 0);
    EXPECT_EQ(result.result, 4u);
    EXPECT_EQ(result.slice_bail_block, 0x801004C0u);
    EXPECT_EQ(result.next_pc, 0u);
    const Trace inside(m.host.trace().end() - 4, m.host.trace().end() - 1);
    EXPECT_EQ(inside, (Trace{flush(2), interrupts_at(0x801004C0),
                             slot_event(Slot::slice_block, {0x801004C0, 5, 0}, 4)}));
}

TEST(Ovl100A, EntriesAndResumePoints) {
    constexpr std::uint32_t kSp = 0x801FFF00;
    struct Case {
        std::uint32_t function, next_pc;
        Trace start; // the first events inside the call
    };
    const Case cases[] = {
        {kDrawing, 0, {call_entry(kDrawing), slice(kDrawing, 39), fetch(kDrawing)}},
        {kDrawing, kDrawing, {call_entry(kDrawing), slice(kDrawing, 39), fetch(kDrawing)}},
        {kDrawing, 0x80100480, {slice(0x80100480, 12), fetch(0x80100480)}},
        // One store, then straight into the next block's prologue with no interrupt check between.
        {kDrawing,
         0x80100108,
         {slice(0x80100108, 1), fetch(0x80100108), flush(1), write_half(kSp + 42, 0),
          store(0xA7A0002A, kSp + 42, 0), slice(0x8010010C, 3), fetch(0x8010010C)}},
        {kTableCall, 0x80100050, {slice(0x80100050, 4), fetch(0x80100050)}},
        {kCounter, 0x801004D4, {slice(0x801004D4, 2), fetch(0x801004D4)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next_pc);
        ModuleHost m(kOvl100A);
        std::optional<std::uint32_t> next_pc_in_body;
        m.host.set_observer([&](const TraceEvent &event) {
            if (!next_pc_in_body && event.kind == EventKind::slot) next_pc_in_body = m.host.context().next_pc;
        });
        const Trace trace = m.call_inside(c.function, c.next_pc);
        ASSERT_GE(trace.size(), c.start.size());
        EXPECT_EQ(Trace(trace.begin(), trace.begin() + std::ptrdiff_t(c.start.size())), c.start);
        EXPECT_EQ(next_pc_in_body, 0u);
    }
}

TEST(Ovl100A, AnAddressInsideABlockIsABadEntry) {
    struct Case {
        std::uint32_t function, next_pc;
    };
    for (const Case &c :
         {Case{kDrawing, 0x80100064}, Case{kDrawing, 0x801000F8}, Case{kTableCall, 0x8010004C},
          Case{kCounter, kDrawing}, Case{kCounter, 0x801004B2}}) {
        SCOPED_TRACE(c.next_pc);
        ModuleHost m(kOvl100A);
        m.host.script(Slot::native_bad_entry, [](const SlotCall &) { return 0x55u; });
        const std::uint32_t sp = m.host.context().gpr[29];
        const Trace trace = m.call_inside(c.function, c.next_pc);
        EXPECT_EQ(trace, (Trace{slot_event(Slot::native_bad_entry, {c.function, c.next_pc}, 0x55)}));
        EXPECT_EQ(m.last.result, 0x55u);
        EXPECT_EQ(m.last.next_pc, c.next_pc);
        EXPECT_EQ(m.host.context().gpr[29], sp); // nothing of the function ran
    }
}

TEST(Ovl100A, TableCallLeavesThroughTheRegisterAndResumesAfterIt) {
    ModuleHost m(kOvl100A);
    write_call_record(m.host.ram(), 2);
    std::vector<std::uint32_t> ra_at_visit;
    RunOptions options;
    options.main_program = [&](Host &host, std::uint32_t) {
        ra_at_visit.push_back(host.context().gpr[31]);
        host.context().gpr[2] = 0x77; // the routine's result
        return host.context().gpr[31];
    };
    const RunResult run = psx_host::run(m.host, m.function(kTableCall), 0, options);
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(ra_at_visit, (std::vector<std::uint32_t>{0x80100050}));
    const Trace calls = events_of(m.host.trace(), EventKind::main_program);
    EXPECT_EQ(calls, (Trace{main_program_event(0x80030200, 0x80100050)})); // the table's third routine
    const Trace entries = events_of(m.host.trace(), EventKind::enter);
    EXPECT_EQ(entries, (Trace{enter_event(kTableCall, 0), enter_event(kTableCall, 0x80100050)}));
    const psx_cpu_context &ctx = m.host.context();
    EXPECT_EQ(ctx.gpr[5], 0x44u);
    EXPECT_EQ(ctx.gpr[6], 0x88u);
    EXPECT_EQ(ctx.gpr[2], 0x77u);
    EXPECT_EQ(ctx.gpr[29], 0x801FFF00u);
    EXPECT_EQ(ctx.gpr[31], 0x80030000u);
    // Resumed at the return address: one call entry in all.
    EXPECT_EQ(std::count(m.host.trace().begin(), m.host.trace().end(), call_entry(kTableCall)), 1);
}

// The first block's header copy: each load pair reads the aligned word that holds its value twice through
// the timed read, and each store pair reads and writes the aligned stack word twice, with the store's own
// address in the last-store cell at each write.
TEST(Ovl100A, FirstBlockCopiesTheHeaderWithWholeWordPairs) {
    ModuleHost m(kOvl100A);
    std::vector<std::uint32_t> last_store_at_write;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event.kind == EventKind::memory && event.what == std::uint8_t(MemoryOp::write_word))
            last_store_at_write.push_back(m.host.cells().last_store_pc);
    });
    m.host.call(m.function(kDrawing), 0);
    const std::uint32_t sp = 0x801FFF00 - 64;
    const std::uint32_t header[5] = {0x48444152, 0x00010002, 0x00200010, 0x1F800000, 0x0000FFFF};

    Trace reads, memory;
    for (const TraceEvent &event : m.host.trace()) {
        if (event.kind == EventKind::slot && event.what == std::uint8_t(Slot::cyc_load_word) &&
            event.args[0] >= 0x80100000 && event.args[0] < 0x80100018)
            reads.push_back(event);
        if (event.kind == EventKind::memory && event.args[0] >= sp + 16 && event.args[0] < sp + 36)
            memory.push_back(event);
    }
    Trace expected_reads, expected_memory;
    for (std::uint32_t i = 0; i < 5; ++i) {
        const std::uint32_t rt = 9 + i; // t1 to t5, based on t0
        for (int half = 0; half < 2; ++half)
            expected_reads.push_back(timed_load_word(0x80100004 + 4 * i, rt, 8, header[i]));
        for (int half = 0; half < 2; ++half) {
            expected_memory.push_back(read_word(sp + 16 + 4 * i, half ? header[i] : 0));
            expected_memory.push_back(write_word(sp + 16 + 4 * i, header[i]));
        }
    }
    EXPECT_EQ(reads, expected_reads) << format_trace(reads);
    EXPECT_EQ(memory, expected_memory) << format_trace(memory);
    // The frame's four saves, the first three pairs, the save of s0 between them, the last two pairs.
    const std::vector<std::uint32_t> stores{0x80100064, 0x80100068, 0x8010006C, 0x80100070, 0x80100094,
                                            0x80100098, 0x8010009C, 0x801000A0, 0x801000A4, 0x801000A8,
                                            0x801000AC, 0x801000C0, 0x801000C4, 0x801000C8, 0x801000CC};
    ASSERT_GE(last_store_at_write.size(), stores.size());
    EXPECT_EQ(std::vector<std::uint32_t>(last_store_at_write.begin(),
                                         last_store_at_write.begin() + std::ptrdiff_t(stores.size())),
              stores);
}

} // namespace
} // namespace psx_modules_test
