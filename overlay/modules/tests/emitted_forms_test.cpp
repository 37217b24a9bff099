// The two copies of the form fixture, one calling the layer and one expanding it in place, run from the
// same state with load credits granted: the host sees the same calls, and the CPU ends the same.
#include "form_slots.h"

#include <cstring>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kRecord = 0x80010100;

// The called copy's addresses moved to the in-place copy: block and fetch addresses, exit targets.
Trace moved(Trace trace, std::uint32_t from, std::uint32_t to) {
    for (TraceEvent &event : trace)
        for (std::uint32_t &arg : event.args)
            if (arg >= from && arg < from + 0x40) arg += to - from;
    return trace;
}

struct Outcome {
    Trace trace;
    psx_cpu_context ctx;
    std::vector<std::uint8_t> record;
};

Outcome run(FormSlot slot, Copy copy) {
    ModuleHost m(kForms);
    m.host.set_load_credit(2);
    psx_cpu_context &ctx = m.host.context();
    for (unsigned reg = 8; reg < 16; ++reg)
        ctx.gpr[reg] = 0x01010101u * reg;
    ctx.gpr[4] = kRecord + 1;
    ctx.gpr[5] = slot == form_timed_loads_loop ? 3 : 0x8899EEFF;
    for (std::uint32_t i = 0; i < 32; ++i)
        EXPECT_TRUE(m.host.ram().write(kRecord + i, 1, 0x80 + 7 * i));
    Outcome result{m.call_inside(form_address(slot, copy)), ctx, {}};
    for (std::uint32_t i = 0; i < 32; ++i)
        result.record.push_back(std::uint8_t(m.host.ram().read(kRecord + i, 1).value_or(0)));
    return result;
}

TEST(EmittedForms, CalledAndInPlaceCopiesMakeTheSameCallsAndEndTheSame) {
    for (std::uint32_t slot = 0; slot < form_slot_count; ++slot) {
        const auto s = static_cast<FormSlot>(slot);
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        const Outcome called = run(s, Copy::called), in_place = run(s, Copy::in_place);
        const std::uint32_t from = form_address(s, Copy::called), to = form_address(s, Copy::in_place);
        EXPECT_EQ(moved(called.trace, from, to), in_place.trace);
        EXPECT_EQ(0, std::memcmp(called.ctx.gpr, in_place.ctx.gpr, sizeof called.ctx.gpr));
        EXPECT_EQ(0, std::memcmp(called.ctx.gte_ctrl, in_place.ctx.gte_ctrl, sizeof called.ctx.gte_ctrl));
        EXPECT_EQ(0, std::memcmp(called.ctx.delay_credit, in_place.ctx.delay_credit,
                                 37)); // through pending_load_credit
        EXPECT_EQ(called.record, in_place.record);
    }
}

} // namespace
} // namespace psx_modules_test
