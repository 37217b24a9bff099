// The drawing function of ovl100-a run end to end through the host's dispatcher: its thirteen calls into
// the main program, each left with the return address in ra and resumed there, its two loops re-entering
// their blocks through the interrupt check and a full prologue, and the values it leaves in the record.
#include "ovl100a_records.h"

#include <algorithm>
#include <map>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kDrawing = 0x80100060;
constexpr std::uint32_t kD4B0 = 0x8002D4B0, kA0E4 = 0x8008A0E4;

// The interrupt check answers a value of its own for every target, so that each exit's result tells
// which check it passed on.
std::uint32_t check_answer(std::uint32_t target) {
    return target ^ 0x5A5A5A5Au;
}

TraceEvent checked(std::uint32_t target) {
    return slot_event(Slot::check_interrupts_at, {target}, check_answer(target));
}

struct DrawingRun {
    ModuleHost m{kOvl100A};
    RunResult run;

    DrawingRun() {
        write_drawing_record(m.host.ram());
        bound_prologues(m.host);
        m.host.script(Slot::check_interrupts_at,
                      [](const SlotCall &call) { return check_answer(call.args[0]); });
        run = psx_host::run(m.host, m.function(kDrawing), 0, answering_main_program());
    }

    // How often `first` is directly followed by `second` in the trace.
    long pairs(const TraceEvent &first, const TraceEvent &second) const {
        const Trace &t = m.host.trace();
        long n = 0;
        for (std::size_t i = 0; i + 1 < t.size(); ++i)
            n += t[i] == first && t[i + 1] == second;
        return n;
    }
};

TEST(Ovl100ADrawing, ThirteenCallsIntoTheMainProgramEachResumedAtItsReturnAddress) {
    DrawingRun d;
    EXPECT_EQ(d.run.end, RunEnd::stopped);
    const Trace expected_calls = {
        main_program_event(0x80026BE8, 0x80100118), main_program_event(0x800195D8, 0x80100160),
        main_program_event(kA0E4, 0x801002F8),      main_program_event(kD4B0, 0x80100310),
        main_program_event(kD4B0, 0x80100328),      main_program_event(kD4B0, 0x80100340),
        main_program_event(kA0E4, 0x8010038C),      main_program_event(kD4B0, 0x801003A4),
        main_program_event(kD4B0, 0x801003BC),      main_program_event(kD4B0, 0x801003D4),
        main_program_event(kD4B0, 0x801003EC),      main_program_event(kA0E4, 0x8010043C),
        main_program_event(kD4B0, 0x80100454),
    };
    EXPECT_EQ(events_of(d.m.host.trace(), EventKind::main_program), expected_calls);

    // Each call leaves with next_pc = its target and the interrupt check's answer for that target, and
    // the runtime comes back at the return address; the last leave is the return to the caller.
    Trace leaves, expected_leaves, entries, expected_entries{enter_event(kDrawing, 0)};
    for (const TraceEvent &call : expected_calls) {
        expected_leaves.push_back(leave_event(kDrawing, call.args[0], check_answer(call.args[0])));
        expected_entries.push_back(enter_event(kDrawing, call.args[1]));
    }
    expected_leaves.push_back(leave_event(kDrawing, 0x80030000, check_answer(0x80030000)));
    EXPECT_EQ(events_of(d.m.host.trace(), EventKind::leave), expected_leaves);
    EXPECT_EQ(events_of(d.m.host.trace(), EventKind::enter), expected_entries);
    EXPECT_EQ(std::count(d.m.host.trace().begin(), d.m.host.trace().end(), call_entry(kDrawing)), 1);
}

TEST(Ovl100ADrawing, LoopsReenterTheirBlocksThroughTheInterruptCheckAndAFullPrologue) {
    DrawingRun d;
    // Three cells: the inner block repeats itself twice; two rows: the outer loop goes back once; the
    // empty row skips the inner loop.
    EXPECT_EQ(d.pairs(checked(0x80100254), slot_event(Slot::slice_block, {0x80100254, 24, 0})), 2);
    EXPECT_EQ(d.pairs(checked(0x8010022C), slot_event(Slot::slice_block, {0x8010022C, 8, 0})), 1);
    EXPECT_EQ(d.pairs(checked(0x801002B8), slot_event(Slot::slice_block, {0x801002B8, 5, 0})), 1);

    // A block entered neither at a call or resume nor through an interrupt check for it was run into from the
    // block before it, straight into its prologue: exactly the blocks that the table says are run into,
    // as often as this record takes that way.
    std::map<std::uint32_t, int> run_into;
    const Trace &t = d.m.host.trace();
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i].kind != EventKind::slot || t[i].what != std::uint8_t(Slot::slice_block)) continue;
        std::size_t before = i - 1;
        while (t[before].kind == EventKind::slot && t[before].what == std::uint8_t(Slot::flush_cycles))
            --before;
        const bool entered = t[before].kind == EventKind::enter || t[before] == call_entry(kDrawing);
        if (!entered && t[before] != checked(t[i].args[0])) ++run_into[t[i].args[0]];
    }
    EXPECT_EQ(run_into, (std::map<std::uint32_t, int>{{0x8010010C, 1},
                                                      {0x8010022C, 1},
                                                      {0x80100254, 1},
                                                      {0x801002B8, 1},
                                                      {0x80100360, 1},
                                                      {0x8010040C, 1},
                                                      {0x80100480, 1}}));
}

TEST(Ovl100ADrawing, LeavesTheRowsAndTheRecordAsItsCodeComputes) {
    DrawingRun d;
    Ram &ram = d.m.host.ram();
    // Each cell's scaled value (five times the value, plus weight and bias, a quarter of it) and whether
    // it stayed below 1024.
    const std::uint32_t scaled[] = {12, 124, 1250 & 0x3FF}, below[] = {1, 1, 0};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ram.read(kCells + 8 * i + 4, 2), scaled[i]) << i;
        EXPECT_EQ(ram.read(kCells + 8 * i + 6, 2), below[i]) << i;
    }
    EXPECT_EQ(ram.read(kRows + 2, 2), 1110u); // the first row's sum
    EXPECT_EQ(ram.read(kRows + 10, 2), 0u);   // the empty row's, cleared
    EXPECT_EQ(ram.read(kRecord + 0x10, 2), 160u);
    EXPECT_EQ(ram.read(kRecord + 0x12, 2), 120u);
    EXPECT_EQ(ram.read(kRecord + 0x1A, 2), 320u - 16u); // layer -4 times 4 plus the width
    const psx_cpu_context &ctx = d.m.host.context();
    EXPECT_EQ(ctx.gpr[2], 0x101u); // the half at +0x3E (its high byte the rows flag), sign-extended, plus one
    EXPECT_EQ(ctx.gpr[29], 0x801FFF00u);
    EXPECT_EQ(ctx.gpr[16], 0x5A5A0000u); // s0 restored
    EXPECT_EQ(ctx.gpr[31], 0x80030000u);
}

} // namespace
} // namespace psx_modules_test
