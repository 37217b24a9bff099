// The instruction step as the templates use it: which registers' credits each kind clears, credits
// consumed instead of cycles, and a load's credit committed by the next step.
#include "module_host.h"

namespace psx_modules_test {
namespace {

constexpr std::uint32_t reg(unsigned r) {
    return 1u << r;
}
constexpr std::uint32_t kRa = reg(31);

// Every credit 1..31 starts at 5 and none is at credit_slot, so each step charges a cycle and zeroes the
// credits of the registers its mask names. The return (jr ra) names ra in every case.
struct MaskCase {
    TemplateSlot slot;
    std::uint32_t cleared;
};

const MaskCase kMaskCases[] = {
    {slot_addu, reg(2) | reg(4) | reg(5) | kRa},
    {slot_addiu, reg(2) | reg(4) | kRa},
    {slot_lui, reg(2) | kRa}, // names only its target
    {slot_sll, reg(2) | reg(5) | kRa},
    {slot_srav, reg(2) | reg(4) | reg(5) | kRa},
    {slot_lw_back, kRa},              // a load has no step
    {slot_sb, reg(4) | reg(5) | kRa}, // base and value
    {slot_sw_zero, reg(4) | kRa},
    {slot_beq, reg(2) | reg(3) | reg(4) | reg(5) | kRa},
    {slot_blez, reg(2) | reg(3) | reg(4) | kRa}, // only rs
    {slot_jump_over, kRa},                       // J names nothing
    {slot_call_slot_on_line, reg(2) | kRa},      // JAL names ra, its delay slot v0 and ra
    {slot_jalr_onto_source, reg(2)},             // rs and rd, here both v0
    {slot_jr_slot_writes_target, reg(4)},
    {slot_mult, reg(4) | reg(5) | kRa},
    {slot_mult_square, reg(4) | kRa},
    {slot_mfhi, reg(2) | kRa},
    {slot_nop, kRa},
};

TEST(Step, EachKindClearsTheCreditsOfTheRegistersItNames) {
    ModuleHost m(kTemplates);
    psx_cpu_context &ctx = m.host.context();
    for (const MaskCase &c : kMaskCases) {
        const std::uint32_t f = slot_address(c.slot);
        SCOPED_TRACE(f);
        for (unsigned r = 1; r < 32; ++r)
            ctx.delay_credit[r] = 5;
        ctx.delay_credit[0] = 0;
        ctx.credit_slot = 0;
        ctx.gpr[4] = 0x80010000;
        ctx.gpr[2] = 0x80030000; // a harmless target for the register jumps
        m.call_inside(f);
        std::uint32_t cleared = 0;
        for (unsigned r = 1; r < 32; ++r)
            if (ctx.delay_credit[r] == 0) cleared |= reg(r);
        EXPECT_EQ(cleared, c.cleared);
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
