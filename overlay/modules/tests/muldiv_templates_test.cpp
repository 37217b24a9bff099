// Multiply, divide and HI/LO templates on the template fixture: products and quotients with their
// corner cases, the latency query, busy cycles, the stall and the hooks, in order.
#include "module_host.h"

namespace psx_modules_test {
namespace {

// One row sets the operands in a0 and a1 and gives the HI and LO the template must leave. For the
// multiplies HI:LO is the 64-bit product; for the divide LO is the quotient and HI the remainder.
struct MulDivCase {
    TemplateSlot slot;
    std::uint32_t a0, a1, hi, lo;
};

// The same operands separate the signed from the unsigned multiply: 0xFFFFFFFF squared is
// (-1)*(-1) = 1 signed, but 0xFFFFFFFE00000001 unsigned. Dividing by zero leaves the dividend in
// HI, with LO -1 for a dividend of zero or more and 1 for a negative one. In the overflow row 2^31
// does not fit, so LO stays 0x80000000 with remainder 0.
const MulDivCase kMulDivCases[] = {
    {slot_mult, 0xFFFFFFFF, 0xFFFFFFFF, 0x00000000, 0x00000001},
    {slot_multu, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0x00000001},
    {slot_mult, 0x80000000, 2, 0xFFFFFFFF, 0},
    {slot_multu, 0x80000000, 2, 1, 0},
    {slot_mult, 0x00010000, 0x00010000, 1, 0},
    {slot_div, 7, 0xFFFFFFFE, 1, 0xFFFFFFFD},          // 7 / -2
    {slot_div, 0xFFFFFFF9, 2, 0xFFFFFFFF, 0xFFFFFFFD}, // -7 / 2: remainder takes the dividend's sign
    {slot_div, 5, 0, 5, 0xFFFFFFFF},                   // by zero
    {slot_div, 0xFFFFFFFB, 0, 0xFFFFFFFB, 1},
    {slot_div, 0, 0, 0, 0xFFFFFFFF},
    {slot_div, 0x80000000, 0xFFFFFFFF, 0, 0x80000000}, // the one overflow
};

TEST(MulDivTemplates, ResultsLatencyBusyCyclesAndHookInOrder) {
    ModuleHost m(kTemplates);
    // Two different answers, neither of them the divide's 37, so the busy count also shows which
    // latency query the template used.
    m.host.script(Slot::mult_latency_s, [](const SlotCall &) { return 9u; });
    m.host.script(Slot::mult_latency_u, [](const SlotCall &) { return 5u; });
    for (const MulDivCase &c : kMulDivCases) {
        const std::uint32_t f = slot_address(c.slot), word = m.word_at(f);
        SCOPED_TRACE(format_event(pgxp_event(PgxpHook::muldiv, {word, c.hi, c.lo, c.a0, c.a1})));
        m.host.context().gpr[4] = c.a0;
        m.host.context().gpr[5] = c.a1;
        const Trace trace = m.call_inside(f);
        Trace expected;
        if (c.slot == slot_mult)
            expected.push_back(slot_event(Slot::mult_latency_s, {c.a0}, 9)); // asked before the flush
        if (c.slot == slot_multu) expected.push_back(slot_event(Slot::mult_latency_u, {c.a0}, 5));
        // The divide asks no latency query, so its count is fixed, while a multiply must pass on
        // the scripted answer unchanged.
        const std::uint32_t busy = c.slot == slot_div ? 37 : c.slot == slot_mult ? 9 : 5;
        expected.insert(expected.end(), {flush(1), slot_event(Slot::muldiv_set, {busy}),
                                         pgxp_event(PgxpHook::muldiv, {word, c.hi, c.lo, c.a0, c.a1})});
        // The first three events are the call entry, the slice and the fetch. The compared run is
        // four events long for a multiply and three for the divide; what follows it is left out.
        EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 3 + expected.size()), expected)
            << format_trace(trace);
        EXPECT_EQ(m.host.context().hi, c.hi);
        EXPECT_EQ(m.host.context().lo, c.lo);
    }
}

// A hook reads its values from the context after the host call before it returns, so whatever the host
// changed there (HI, LO, the operands, the moved register) is what the hook reports.
TEST(MulDivTemplates, HookReadsItsValuesAfterTheHostCallBeforeIt) {
    // Five distinct values that 6 and 7 cannot produce, so a hook argument taken before the host
    // call, or from the wrong register, shows up as a mismatch.
    constexpr std::uint32_t hi = 0xAAAA0001, lo = 0xAAAA0002, a0 = 0xAAAA0003, a1 = 0xAAAA0004,
                            v0 = 0xAAAA0005;
    struct Case {
        TemplateSlot slot;
        Slot before;     // the host call the hook follows
        TraceEvent hook; // with the instruction word left 0
    };
    const Case cases[] = {
        {slot_mult, Slot::muldiv_set, pgxp_event(PgxpHook::muldiv, {0, hi, lo, a0, a1})},
        {slot_multu, Slot::muldiv_set, pgxp_event(PgxpHook::muldiv, {0, hi, lo, a0, a1})},
        {slot_div, Slot::muldiv_set, pgxp_event(PgxpHook::muldiv, {0, hi, lo, a0, a1})},
        {slot_mfhi, Slot::muldiv_stall, alu(0, v0, hi, 0)},
        {slot_mflo, Slot::muldiv_stall, alu(0, v0, lo, 0)},
    };
    for (const Case &c : cases) {
        // A new host for each case, because a script left from an earlier one would go on
        // overwriting the context.
        ModuleHost m(kTemplates);
        psx_cpu_context &ctx = m.host.context();
        ctx.gpr[4] = 6;
        ctx.gpr[5] = 7;
        // Runs inside the host call. For mfhi, v0 already holds the moved value by then, and both
        // v0 and HI are replaced before the hook reads them.
        m.host.script(c.before, [&](const SlotCall &) {
            ctx.hi = hi;
            ctx.lo = lo;
            ctx.gpr[2] = v0;
            ctx.gpr[4] = a0;
            ctx.gpr[5] = a1;
            return 0u;
        });
        const std::uint32_t f = slot_address(c.slot);
        TraceEvent expected = c.hook;
        // The word depends on the slot and is read from RAM, so it can be filled in only once the
        // host exists.
        expected.args[0] = m.word_at(f);
        // Comparing the whole filtered trace also requires that the hook runs exactly once.
        EXPECT_EQ(events_of(m.call_inside(f), EventKind::pgxp), Trace{expected});
    }
}

TEST(MulDivTemplates, SquareReportsTheOneOperandTwice) {
    // Only a0 is set: 3 * 3 gives HI 0 and LO 9, and both operand fields must show 3.
    ModuleHost m(kTemplates);
    m.host.context().gpr[4] = 3;
    const std::uint32_t f = slot_address(slot_mult_square);
    EXPECT_EQ(events_of(m.call_inside(f), EventKind::pgxp),
              Trace{pgxp_event(PgxpHook::muldiv, {m.word_at(f), 0, 9, 3, 3})});
}

TEST(MulDivTemplates, EmptyLatencySlotGivesZeroBusyCycles) {
    ModuleHost m(kTemplates);
    m.host.set_null(Slot::mult_latency_s);
    // The module gets the changed table only through another init, so this has to follow set_null.
    m.host.init(m.module());
    const Trace trace = m.call_inside(slot_address(slot_mult));
    // An empty slot records no event, so muldiv_set directly follows the flush at index 3 instead
    // of coming after query and flush.
    EXPECT_EQ(trace[4], slot_event(Slot::muldiv_set, {0}));
}

TEST(MulDivTemplates, MoveFromHiAndLoCopiesBeforeTheStall) {
    for (TemplateSlot slot : {slot_mfhi, slot_mflo}) {
        ModuleHost m(kTemplates);
        psx_cpu_context &ctx = m.host.context();
        ctx.hi = 0x1111;
        ctx.lo = 0x2222;
        const std::uint32_t moved = slot == slot_mfhi ? 0x1111 : 0x2222, f = slot_address(slot);
        // Stays empty if the stall is never called, which the final comparison then catches; v0
        // starts at 0x11, so a late copy differs from both moved values.
        std::optional<std::uint32_t> v0_at_stall;
        m.host.set_observer([&](const TraceEvent &event) {
            if (event.kind == EventKind::slot && event.what == std::uint8_t(Slot::muldiv_stall))
                v0_at_stall = ctx.gpr[2];
        });
        const Trace trace = m.call_inside(f);
        EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 6),
                  (Trace{flush(1), slot_event(Slot::muldiv_stall, {}), alu(m.word_at(f), moved, moved, 0)}));
        EXPECT_EQ(v0_at_stall, moved);
    }
}

TEST(MulDivTemplates, WithEverySlotEmptyTheResultIsStillWritten) {
    ModuleHost m(kTemplates);
    m.empty_every_slot_but(Slot::check_interrupts);
    m.host.context().gpr[4] = 6;
    m.host.context().gpr[5] = 7;
    // The trace is ignored here; only the registers count, with 6 * 7 = 42 fitting in LO and
    // leaving HI 0.
    m.call_inside(slot_address(slot_mult));
    EXPECT_EQ(m.host.context().lo, 42u);
    EXPECT_EQ(m.host.context().hi, 0u);
}

} // namespace
} // namespace psx_modules_test
