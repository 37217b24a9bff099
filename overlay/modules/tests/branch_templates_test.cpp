// Branch and jump templates on the template fixture: decisions, delay slots run on both paths,
// internal transitions against fall-throughs, loops, links and register targets.
#include "module_host.h"

#include <algorithm>

namespace psx_modules_test {
namespace {

// Each conditional branch slot: branch to +0x10, delay slot v0 = 1, then v1 = 2 (not taken, at +8) or
// v1 = 3 (taken, at +0x10), each followed by a return.
struct BranchCase {
    TemplateSlot slot;
    std::uint32_t a0, a1;
    bool taken;
};

const BranchCase kBranchCases[] = {
    {slot_beq, 5, 5, true},
    {slot_beq, 5, 6, false},
    {slot_bne, 0x80000000, 0, true}, // differ only in bit 31
    {slot_bne, 7, 7, false},
    {slot_blez, 0, 0, true},
    {slot_blez, 0x80000000, 0, true},
    {slot_blez, 1, 0, false},
    {slot_bgtz, 0x7FFFFFFF, 0, true},
    {slot_bgtz, 0, 0, false},
    {slot_bgtz, 0x80000000, 0, false}, // signed: the most negative value is not above 0
    {slot_bltz, 0x80000000, 0, true},
    {slot_bltz, 0, 0, false},
    {slot_bgez, 0x80000000, 0, false},
    {slot_bgez, 0, 0, true},
};

TEST(BranchTemplates, DecisionDelaySlotAndTransition) {
    ModuleHost m(kTemplates);
    for (const BranchCase &c : kBranchCases) {
        const std::uint32_t f = slot_address(c.slot), next = c.taken ? f + 0x10 : f + 8;
        SCOPED_TRACE(format_event(alu(m.word_at(f), c.a0, c.a1, c.taken)));
        psx_cpu_context &ctx = m.host.context();
        ctx.gpr[2] = ctx.gpr[3] = 0;
        ctx.gpr[4] = c.a0;
        ctx.gpr[5] = c.a1;
        const Trace trace = m.call_inside(f);
        // The branch and its delay slot cost two cycles, flushed before the transition.
        EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 8),
                  (Trace{alu(m.word_at(f + 4), 1, 0, 1), flush(2), interrupts_at(next), slice(next, 2),
                         fetch(next)}));
        EXPECT_EQ(ctx.gpr[2], 1u); // the delay slot ran on either path
        EXPECT_EQ(ctx.gpr[3], c.taken ? 3u : 2u);
    }
}

TEST(BranchTemplates, DecisionUsesTheValueReadAtTheBranch) {
    ModuleHost m(kTemplates);
    m.host.context().gpr[4] = 1; // bne a0, zero whose delay slot zeroes a0
    m.call_inside(slot_address(slot_bne_slot_writes_operand));
    EXPECT_EQ(m.host.context().gpr[3], 3u);
    EXPECT_EQ(m.host.context().gpr[4], 0u);
}

TEST(BranchTemplates, BackwardBranchToItsOwnBlockRunsTheFullPrologueEveryPass) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_count_down);
    // A non-zero interrupt answer at an internal transition changes nothing.
    m.host.script(Slot::check_interrupts_at, [](const SlotCall &) { return 1u; });
    m.host.context().gpr[4] = 3;
    const Trace trace = m.call_inside(f);
    Trace transfers;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(transfers), [](const TraceEvent &e) {
        return e.kind == EventKind::slot && (e.what == std::uint8_t(Slot::slice_block) ||
                                             e.what == std::uint8_t(Slot::check_interrupts_at));
    });
    const std::uint32_t ra = m.host.context().gpr[31];
    EXPECT_EQ(transfers, (Trace{slice(f, 3), slot_event(Slot::check_interrupts_at, {f}, 1), slice(f, 3),
                                slot_event(Slot::check_interrupts_at, {f}, 1), slice(f, 3),
                                slot_event(Slot::check_interrupts_at, {f + 0xC}, 1), slice(f + 0xC, 2),
                                slot_event(Slot::check_interrupts_at, {ra}, 1)}));
    EXPECT_EQ(m.last.next_pc, ra);
}

TEST(BranchTemplates, FallThroughEntersTheNextBlockWithoutAnInterruptCheck) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_fall_into_target);
    m.host.context().gpr[4] = 1; // not taken: the block at +8 runs and falls into the target at +0xC
    const Trace trace = m.call_inside(f);
    EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 11),
              (Trace{flush(2), interrupts_at(f + 8), slice(f + 8, 1), fetch(f + 8),
                     alu(m.word_at(f + 8), 5, 0, 5), flush(1), slice(f + 0xC, 2), fetch(f + 0xC)}));
}

TEST(BranchTemplates, JumpWithinTheFunctionIsAnInternalTransition) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_jump_over);
    m.host.context().gpr[2] = 0;
    const Trace trace = m.call_inside(f);
    EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 6),
              (Trace{flush(2), interrupts_at(f + 0xC), slice(f + 0xC, 2)}));
    EXPECT_EQ(m.host.context().gpr[2], 0u); // the word jumped over did not run
}

TEST(BranchTemplates, CallLinksBeforeItsDelaySlotAndTheLineFetchBetween) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_call_slot_on_line), jal = f + 0xC, link = jal + 8;
    std::optional<std::uint32_t> ra_at_fetch;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event == fetch(jal + 4)) ra_at_fetch = m.host.context().gpr[31];
    });
    EXPECT_EQ(m.call_inside(f),
              (Trace{call_entry(f), slice(f, 5), fetch(f), flush(4), fetch(jal + 4),
                     alu(m.word_at(jal + 4), link, link, 0), flush(1), interrupts_at(0x80026BE8)}));
    EXPECT_EQ(ra_at_fetch, link);
    EXPECT_EQ(m.last.next_pc, 0x80026BE8u);
    EXPECT_EQ(m.host.context().gpr[2], link);
}

TEST(BranchTemplates, RegisterJumpsLeaveForTheValueReadAtTheJump) {
    struct Case {
        TemplateSlot slot;
        unsigned reg;        // the jump register
        std::uint32_t after; // its value after the call
    };
    const Case cases[] = {
        {slot_jalr_onto_source, 2, slot_address(slot_jalr_onto_source) + 8}, // rd = rs: link overwrites it
        {slot_jr_slot_writes_target, 4, 0},                                  // the delay slot zeroes it
    };
    for (const Case &c : cases) {
        ModuleHost m(kTemplates);
        m.host.context().gpr[c.reg] = 0x80030400;
        m.call_inside(slot_address(c.slot));
        EXPECT_EQ(m.last.next_pc, 0x80030400u);
        EXPECT_EQ(m.host.context().gpr[c.reg], c.after);
    }
}

TEST(BranchTemplates, TargetOutsideTheFunctionIsAnExit) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_branch_out);
    m.host.context().gpr[4] = 0;
    EXPECT_EQ(m.call_inside(f),
              (Trace{call_entry(f), slice(f, 2), fetch(f), flush(2), interrupts_at(kTemplateBase)}));
    EXPECT_EQ(m.last.next_pc, kTemplateBase);
    m.host.context().gpr[4] = 1; // not taken: on inside the function
    const Trace trace = m.call_inside(f);
    EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 6),
              (Trace{flush(2), interrupts_at(f + 8), slice(f + 8, 2)}));
}

} // namespace
} // namespace psx_modules_test
