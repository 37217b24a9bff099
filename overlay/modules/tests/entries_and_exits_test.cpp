// Entering, resuming, bailing out and leaving the exemplar functions: the entry switch, block prologues,
// entry trampolines and alias bodies, bad entries, and exits.
#include "module_host.h"

#include <algorithm>

namespace psx_modules_test {
namespace {

// The events of a call between its enter and leave events.
Trace inside(const Trace &trace) {
    // The trace must hold at least the enter and the leave event; with fewer, the end iterator
    // would come before the begin.
    return Trace(trace.begin() + 1, trace.end() - 1);
}

// Either value takes the normal path: the call entry is reported, then the first block's prologue
// asks for its slice and fetches its line. The block's 10 instructions span 0x8010D048 to
// 0x8010D06C, and the call that closes it is the function's exit.
TEST(EntrySwitch, ZeroAndTheOwnAddressBothEnterNormally) {
    for (std::uint32_t next_pc : {0u, 0x8010D048u}) {
        ModuleHost m(kOvl10DB);
        m.host.call(m.function(0x8010D048), next_pc);
        const Trace &trace = m.host.trace();
        // The range below reaches index 3, and the leave event read after it has to be a further
        // one.
        ASSERT_GT(trace.size(), 4u);
        EXPECT_EQ(Trace(trace.begin() + 1, trace.begin() + 4),
                  (Trace{call_entry(0x8010D048), slice(0x8010D048, 10), fetch(0x8010D048)}));
        EXPECT_EQ(m.host.trace().back().args[1], 0x80026BE8u); // ran on to the call
    }
}

// Resuming goes straight to the chosen block's prologue, so its slice stands at index 1, where a
// normal entry has its call entry.
TEST(EntrySwitch, AnotherBlockResumesWithoutCallEntryAndNextPcCleared) {
    ModuleHost m(kOvl10DB);
    std::optional<std::uint32_t> next_pc_in_body;
    // Samples next_pc while the prologue asks for its slice. If that event never comes the
    // optional stays empty, which does not equal 0, so a missing prologue fails the test as well.
    m.host.set_observer([&](const TraceEvent &event) {
        if (event == slice(0x8010D070, 23)) next_pc_in_body = m.host.context().next_pc;
    });
    m.host.call(m.function(0x8010D048), 0x8010D070);
    EXPECT_EQ(m.host.trace()[1], slice(0x8010D070, 23));
    EXPECT_EQ(next_pc_in_body, 0u);
}

// A refused next_pc runs no block. The bad-entry slot's answer becomes the function's result, and
// next_pc keeps the refused value instead of being cleared as on a resume.
TEST(EntrySwitch, AnAddressThatIsNoResumePointIsABadEntry) {
    struct Case {
        const ModuleFiles *files;
        // The reported address is the one the body gives for itself. For the alias body that is
        // the entry 0x80100004, not its owner's 0x80100000.
        std::uint32_t function, next_pc, reported;
        bool trampoline; // reports its call entry before the alias body looks at next_pc
    };
    const Case cases[] = {
        {&kOvl10DB, 0x8010D048, 0x8010D04C, 0x8010D048, false}, // inside the first block
        {&kOvl10DB, 0x8010D004, 0x8010D000, 0x8010D004, false}, // no function holds the load base here
        {&kOvl10DB, 0x8010D0CC, 0x8010D0CE, 0x8010D0CC, false}, // misaligned
        {&kOvl100B, 0x80100000, 0x80100004, 0x80100000, false}, // the owner's first block spans the entry
        {&kOvl100B, 0x80100004, 0x80100000, 0x80100004, true},  // the owner's start is no alias block
        {&kOvl100B, 0x80100004, 0x80100048, 0x80100004, true},  // another function's address
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.next_pc);
        ModuleHost m(*c.files);
        m.host.script(Slot::native_bad_entry, [](const SlotCall &) { return 0x77u; });
        const CallResult result = m.host.call(m.function(c.function), c.next_pc);
        EXPECT_EQ(result.result, 0x77u);
        EXPECT_EQ(result.next_pc, c.next_pc);
        Trace expected{slot_event(Slot::native_bad_entry, {c.reported, c.next_pc}, 0x77)};
        // The trampoline's call entry goes in front, since it is recorded before the alias body
        // refuses the address.
        if (c.trampoline) expected.insert(expected.begin(), call_entry(c.function));
        EXPECT_EQ(inside(m.host.trace()), expected) << format_trace(m.host.trace());
    }
}

// With no handler to ask, the refusal still returns without running a block: the result falls back
// to 0, next_pc stays as passed, and nothing is recorded between enter and leave.
TEST(EntrySwitch, BadEntryWithItsSlotEmptyReturnsZero) {
    ModuleHost m(kOvl10DB);
    m.host.set_null(Slot::native_bad_entry);
    m.host.init(m.module());
    const CallResult result = m.host.call(m.function(0x8010D048), 0x8010D04C);
    EXPECT_EQ(result.result, 0u);
    EXPECT_EQ(result.next_pc, 0x8010D04Cu);
    EXPECT_TRUE(inside(m.host.trace()).empty());
}

// The slice question comes before the fetch and the first instruction, so a non-zero answer can
// abandon the block with registers untouched. The answer is passed on as the result, and
// slice_bail_block tells the caller which block to resume, because next_pc is already 0.
TEST(Prologue, NonZeroSliceAnswerReturnsAtOnceWithNothingOfTheBlockDone) {
    ModuleHost m(kOvl10DB);
    m.host.script(Slot::slice_block,
                  [](const SlotCall &call) { return call.args[0] == 0x8010D070 ? 5u : 0u; });
    const std::uint32_t v0 = m.host.context().gpr[2];
    const CallResult result = m.host.call(m.function(0x8010D048), 0x8010D070);
    EXPECT_EQ(result.result, 5u);
    EXPECT_EQ(result.next_pc, 0u); // nothing written after the entry switch cleared it
    EXPECT_EQ(result.slice_bail_block, 0x8010D070u);
    EXPECT_EQ(inside(m.host.trace()), (Trace{slot_event(Slot::slice_block, {0x8010D070, 23, 0}, 5)}));
    EXPECT_EQ(m.host.context().gpr[2], v0);
}

TEST(Prologue, TwoInstructionBlockFetchesItsDelaySlotLineBetweenTheJumpAndTheSlot) {
    // Offset 0xCC is the last word of a 16-byte line, so the delay slot at 0xD0 needs a fetch of
    // its own. The jump's cycle is flushed before that fetch and the slot's cycle before the
    // interrupt check, hence two flushes of 1 instead of one of 2.
    for (const ModuleFiles *files : {&kOvl100B, &kOvl10DB}) {
        ModuleHost m(*files);
        const std::uint32_t f = files->base + 0xCC, ra = m.host.context().gpr[31];
        // A host that changes ra inside the fetch cannot move the exit: the target was read at the step.
        m.host.script(Slot::icache_fetch, [&](const SlotCall &call) {
            if (call.args[0] == files->base + 0xD0) m.host.context().gpr[31] = 0xDEAD0000;
            return 0u;
        });
        const CallResult result = m.host.call(m.function(f), 0);
        EXPECT_EQ(inside(m.host.trace()), (Trace{call_entry(f), slice(f, 2), fetch(f), flush(1), fetch(f + 4),
                                                 flush(1), interrupts_at(ra)}))
            << format_trace(m.host.trace());
        EXPECT_EQ(result.next_pc, ra);
    }
}

// The check may overwrite next_pc, so the exit's target has to be what stands there after the
// check returns. The check's answer, 9, still comes back as the result.
TEST(Exit, NextPcIsTheTargetWhateverTheInterruptCheckLeftThere) {
    ModuleHost m(kOvl10DB);
    m.host.script(Slot::check_interrupts_at, [&](const SlotCall &) {
        m.host.context().next_pc = 0x12345678;
        return 9u;
    });
    const CallResult result = m.host.call(m.function(0x8010D048), 0);
    EXPECT_EQ(result.result, 9u);
    EXPECT_EQ(result.next_pc, 0x80026BE8u);
}

// Here check_interrupts, which takes no address, stands in for the empty check_interrupts_at.
TEST(Exit, WithEverySlotEmptyButTheInterruptCheckTheFunctionsStillRunAndLeave) {
    ModuleHost m(kOvl10DB);
    m.empty_every_slot_but(Slot::check_interrupts);
    ASSERT_TRUE(m.host.ram().write(0x80010108, 4, 3));
    // The two calls share one context and together run the whole function: the first leaves at the
    // call, the second resumes at that call's return address, 0x8010D070, and leaves through the
    // register jump.
    EXPECT_EQ(m.host.call(m.function(0x8010D048), 0).next_pc, 0x80026BE8u);
    EXPECT_EQ(m.host.call(m.function(0x8010D048), 0x8010D070).next_pc, 0x80030000u);
    // One check for each exit taken, and no other slot event from either call.
    EXPECT_EQ(events_of(m.host.trace(), EventKind::slot),
              (Trace{slot_event(Slot::check_interrupts, {}), slot_event(Slot::check_interrupts, {})}));
    // The loads fell back to the context's untimed reads.
    const Trace memory = events_of(m.host.trace(), EventKind::memory);
    EXPECT_NE(std::find(memory.begin(), memory.end(), memory_event(MemoryOp::read_word, {0x80010108}, 3)),
              memory.end());
    EXPECT_EQ(m.host.context().gpr[2], 0u);
    EXPECT_EQ(m.host.context().gpr[29], 0x801FFF00u);
}

// Started with next_pc 0, or resumed at any block of the alias body, the first and the lowest included.
TEST(SecondaryEntry, TrampolineReportsItsEntryAndRunsTheAliasBody) {
    // The entry lies inside a loop, so alias blocks can overlap: the block at loop + 8 has two
    // instructions and runs through loop + 0xC, which is also a one-instruction block for the
    // normal entry.
    const std::uint32_t loop = slot_address(slot_secondary_in_loop), loop_entry = loop + 0xC;
    struct Case {
        const ModuleFiles *files;
        std::uint32_t entry, next_pc, block, count;
    };
    const Case cases[] = {
        {&kOvl100B, 0x80100004, 0, 0x80100004, 13},
        {&kOvl100B, 0x80100004, 0x80100004, 0x80100004, 13},
        {&kOvl100B, 0x80100004, 0x80100038, 0x80100038, 4},
        {&kTemplates, loop_entry, 0, loop_entry, 1},
        {&kTemplates, loop_entry, loop + 8, loop + 8, 2}, // below the entry, where the loop branches back
        {&kTemplates, loop_entry, loop_entry, loop_entry, 1},
        {&kTemplates, loop_entry, loop + 0x10, loop + 0x10, 2},
        {&kTemplates, loop_entry, loop + 0x18, loop + 0x18, 2},
    };
    // Unlike a resume in an ordinary function, each of these cases begins with a call entry,
    // because the trampoline reports it before the alias body looks at next_pc.
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << "next_pc 0x" << c.next_pc);
        ModuleHost m(*c.files);
        if (c.files == &kTemplates) m.host.context().gpr[4] = 1; // one pass of the loop
        std::optional<std::uint32_t> next_pc_in_body;
        m.host.set_observer([&](const TraceEvent &event) {
            if (event.kind == EventKind::slot && event.what == std::uint8_t(Slot::slice_block))
                next_pc_in_body = m.host.context().next_pc;
        });
        m.host.call(m.function(c.entry), c.next_pc);
        const Trace trace = inside(m.host.trace());
        // The minimum keeps a short trace from running past its end; it then fails the comparison
        // instead.
        EXPECT_EQ(Trace(trace.begin(), trace.begin() + std::min<std::size_t>(trace.size(), 3)),
                  (Trace{call_entry(c.entry), slice(c.block, c.count), fetch(c.block)}));
        EXPECT_EQ(next_pc_in_body, 0u);
    }
}

// The function at the load base has one instruction more than the trampoline's body, 14 against
// 13, and that one accounts for the extra multiply/divide hook. Both leave at the call that ends
// the first block, with ra at the block after it: 0x80100000 + 4 * 14 = 0x80100038.
TEST(SecondaryEntry, LoadBaseFunctionAndTrampolineBothCallThroughTheTable) {
    struct Case {
        std::uint32_t function, count;
        unsigned muldiv_hooks;
    };
    for (const Case &c : {Case{0x80100000, 14, 1}, Case{0x80100004, 13, 0}}) {
        ModuleHost m(kOvl100B);
        m.host.context().gpr[4] = 0x80010000;
        m.host.context().gpr[5] = 3;
        const CallResult result = m.host.call(m.function(c.function), 0);
        EXPECT_EQ(result.next_pc, 0x80030000u); // the table's first routine
        EXPECT_EQ(m.host.context().gpr[31], 0x80100038u);
        EXPECT_EQ(m.host.trace()[2], slice(c.function, c.count));
        // Only the first block has run, so this is less than the analysis counts for the whole
        // function, which includes the return block's hooks.
        EXPECT_EQ(events_of(m.host.trace(), EventKind::pgxp).size(),
                  10u + c.muldiv_hooks); // 5 alu, 4 load, 1 store
        const Trace slots = events_of(m.host.trace(), EventKind::slot);
        // The same instruction also reports through muldiv_set, so the slot events must match the
        // hook count.
        EXPECT_EQ(std::count_if(slots.begin(), slots.end(),
                                [](const TraceEvent &e) { return e.what == std::uint8_t(Slot::muldiv_set); }),
                  int(c.muldiv_hooks));
    }
}

} // namespace
} // namespace psx_modules_test
