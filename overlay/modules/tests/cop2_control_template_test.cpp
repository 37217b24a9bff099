// The coprocessor-2 control move on the form fixture, with the step called and expanded: each control
// register 0 to 7, gte_stall and the PGXP table empty and set, and the source register's credit.
#include "form_slots.h"

#include <algorithm>
#include <array>
#include <vector>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kUntouched = 0xDEADBEEF;

std::uint32_t source_value(unsigned control) {
    return 0x10000000u * (control + 1) + control; // t0..t7 hold distinct values
}

void prepare(ModuleHost &m) {
    psx_cpu_context &ctx = m.host.context();
    for (unsigned control = 0; control < 8; ++control) {
        ctx.gpr[8 + control] = source_value(control);
        ctx.gte_ctrl[control] = kUntouched;
    }
}

// Per move: its step's cycle flushed, the stall, the move (register 4 through the host, with a flush that
// finds nothing), then the hook with 0 last.
Trace expected_moves(ModuleHost &m, std::uint32_t f, bool stall, bool hook) {
    Trace trace{call_entry(f), slice(f, 10), fetch(f)};
    for (unsigned control = 0; control < 8; ++control) {
        const std::uint32_t pc = f + 4 * control, value = source_value(control);
        if (pc % 16 == 0 && pc != f) trace.push_back(fetch(pc)); // the move before flushed everything
        trace.push_back(flush(1));
        if (stall) trace.push_back(slot_event(Slot::gte_stall, {}));
        if (control == 4) trace.push_back(slot_event(Slot::gte_write_ctrl, {4, value}));
        if (hook) trace.push_back(pgxp_event(PgxpHook::cop2, {m.word_at(pc), value, 0}));
    }
    trace.insert(trace.end(), {fetch(f + 0x20), flush(2), interrupts_at(m.host.context().gpr[31])});
    return trace;
}

TEST(Cop2ControlTemplate, MovesEachRegisterWithTheStallAndTheHookOnlyWhenSet) {
    for (Copy copy : kBothCopies) {
        for (bool stall : {false, true}) {
            for (bool hook : {false, true}) {
                SCOPED_TRACE(testing::Message() << "stall " << stall << ", hook " << hook);
                ModuleHost m(kForms);
                if (!stall) m.host.set_null(Slot::gte_stall);
                if (!hook) m.host.set_null(Slot::pgxp_ops);
                m.host.init(m.module());
                prepare(m);
                const std::uint32_t f = form_address(form_ctc2_each, copy);
                EXPECT_EQ(m.call_inside(f), expected_moves(m, f, stall, hook));
                for (unsigned control = 0; control < 8; ++control)
                    EXPECT_EQ(m.host.context().gte_ctrl[control],
                              control == 4 ? kUntouched : source_value(control))
                        << "control register " << control;
            }
        }
    }
}

// The stall comes before the move: at the stall of each move its control register still holds its old
// value, and the one moved before already holds the new one.
TEST(Cop2ControlTemplate, EachStallSeesTheControlRegistersBeforeItsMove) {
    for (Copy copy : kBothCopies) {
        ModuleHost m(kForms);
        prepare(m);
        const psx_cpu_context &ctx = m.host.context();
        std::vector<std::array<std::uint32_t, 8>> seen;
        m.host.script(Slot::gte_stall, [&](const SlotCall &) {
            seen.emplace_back();
            std::copy(ctx.gte_ctrl, ctx.gte_ctrl + 8, seen.back().begin());
            return 0u;
        });
        m.call_inside(form_address(form_ctc2_each, copy));
        ASSERT_EQ(seen.size(), 8u);
        for (unsigned control = 0; control < 8; ++control) {
            SCOPED_TRACE(testing::Message() << "the stall of the move to control register " << control);
            EXPECT_EQ(seen[control][control], kUntouched);
            if (control > 0 && control - 1 != 4) {
                EXPECT_EQ(seen[control][control - 1], source_value(control - 1));
            }
        }
    }
}

TEST(Cop2ControlTemplate, TheStepNamesNoRegisterSoTheSourceKeepsItsCredit) {
    for (Copy copy : kBothCopies) {
        ModuleHost m(kForms);
        prepare(m);
        psx_cpu_context &ctx = m.host.context();
        for (unsigned reg = 8; reg < 16; ++reg)
            ctx.delay_credit[reg] = 3;
        m.call_inside(form_address(form_ctc2_each, copy));
        for (unsigned reg = 8; reg < 16; ++reg)
            EXPECT_EQ(ctx.delay_credit[reg], 3) << "register " << reg;
    }
}

} // namespace
} // namespace psx_modules_test
