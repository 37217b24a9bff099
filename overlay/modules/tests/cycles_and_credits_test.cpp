// The instruction step as the templates use it: which registers' credits each kind clears, credits
// consumed instead of cycles, and a load's credit committed by the next step.
#include "module_host.h"
#include "step_mask_cases.h"

namespace psx_modules_test {
namespace {

// Every credit 0..31 starts at 5 and credit_slot selects the spare entry 32, which holds 0, so each step
// charges a cycle and zeroes the credits of the registers its mask names; bit 0 is never cleared.
TEST(Step, EachKindClearsTheCreditsOfTheRegistersItNames) {
    ModuleHost m(kTemplates);
    psx_cpu_context &ctx = m.host.context();
    for (const MaskCase &c : kMaskCases) {
        const std::uint32_t f = slot_address(c.slot);
        SCOPED_TRACE(::testing::Message() << "the instruction at 0x" << std::hex << f + c.at);
        for (unsigned r = 0; r < 32; ++r)
            ctx.delay_credit[r] = 5;
        ctx.delay_credit[32] = 0;
        ctx.credit_slot = 32;
        ctx.pending_load_credit = 0;
        ctx.gpr[4] = 0x80010000;
        ctx.gpr[2] = 0x80030000; // a harmless target for the register jumps
        m.call_inside(f);
        std::uint32_t cleared = 0;
        for (unsigned r = 1; r < 32; ++r)
            if (ctx.delay_credit[r] == 0) cleared |= reg(r);
        EXPECT_EQ(cleared, c.cleared);
        EXPECT_EQ(ctx.delay_credit[0], 5) << "bit 0 of a mask is ignored";
    }
}

TEST(Step, CreditsAreConsumedInsteadOfCycles) {
    ModuleHost m(kTemplates);
    psx_cpu_context &ctx = m.host.context();
    ctx.credit_slot = 3;
    ctx.delay_credit[3] = 5;
    const Trace trace = m.call_inside(slot_address(slot_nop)); // nop, jr ra, nop: three steps
    EXPECT_EQ(ctx.delay_credit[3], 2);
    EXPECT_TRUE(
        std::none_of(trace.begin(), trace.end(), [](const TraceEvent &e) { return e == flush(e.args[0]); }));
    EXPECT_EQ(m.host.cycles_received(), 0u);
}

TEST(Step, WithoutCreditsEveryStepChargesOneCycle) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_nop);
    EXPECT_EQ(m.call_inside(f), (Trace{call_entry(f), slice(f, 3), fetch(f), flush(3),
                                       interrupts_at(m.host.context().gpr[31])}));
}

TEST(Step, LoadCreditIsCommittedByTheNextStepAndClearedByTheOneAfter) {
    ModuleHost m(kTemplates);
    m.host.set_load_credit(2);
    psx_cpu_context &ctx = m.host.context();
    ctx.gpr[4] = 0x80010000;
    // lw v0; addu v1, v0, v0 (commits v0's credit 2 without clearing it); addu v1, v0, v0 (consumes one,
    // then clears v0's credit); nop; jr ra; nop.
    const Trace trace = m.call_inside(slot_address(slot_load_then_use));
    EXPECT_EQ(events_of(trace, EventKind::slot).back(), interrupts_at(ctx.gpr[31]));
    EXPECT_EQ(m.host.cycles_received(), 4u); // five steps, one paid by the credit
    EXPECT_EQ(ctx.delay_credit[2], 0);
    EXPECT_EQ(ctx.credit_slot, 2);
    EXPECT_EQ(ctx.last_load_reg, 32);
    EXPECT_EQ(ctx.pending_load_reg, 32);
}

} // namespace
} // namespace psx_modules_test
