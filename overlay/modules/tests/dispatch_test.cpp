// Register-jump dispatch on the dispatch fixture (dispatch/dispatch.S): hits on block starts and landings
// continue inside the function, every other value leaves through the register exit, and a landing is
// no resume point.
#include "module_host.h"

namespace psx_modules_test {
namespace {

const ModuleFiles kDispatch{PSX_DISPATCH_MODULE, PSX_DISPATCH_IMAGE, PSX_DISPATCH_BASE};

constexpr std::uint32_t kTableSwitch = 0x801A0040; // its list comes from the jump table at the base
constexpr std::uint32_t kListedJump = 0x801A00C0;  // its list is the manifest's: +0xC and +0x18
constexpr std::uint32_t kAnswer = 0x55;            // what check_interrupts_at answers

TraceEvent checked(std::uint32_t target) {
    return slot_event(Slot::check_interrupts_at, {target}, kAnswer);
}

// The events after the JR's delay slot when the listed jump goes to a0 = target.
struct ListedCase {
    const char *what;
    std::uint32_t target;
    Trace after_delay_slot;
    std::uint32_t next_pc; // on return
};

std::vector<ListedCase> listed_cases(ModuleHost &m) {
    const std::uint32_t f = kListedJump, ra = m.host.context().gpr[31];
    const auto word = [&](std::uint32_t offset) { return m.word_at(f + offset); };
    return {
        {"hit on a block start: its prologue, and the fetch before the landing inside it",
         f + 0xC,
         {flush(3), checked(f + 0xC), slice(f + 0xC, 6), fetch(f + 0xC), alu(word(0xC), 5, 0, 5), flush(1),
          fetch(f + 0x10), alu(word(0x10), 6, 5, 1), alu(word(0x14), 8, 6, 2), flush(2), fetch(f + 0x18),
          alu(word(0x18), 12, 8, 4), flush(2), fetch(f + 0x20), flush(1), checked(ra)},
         ra},
        {"hit on a landing at a line start plus 8: its fetch, no slice",
         f + 0x18,
         {flush(3), checked(f + 0x18), fetch(f + 0x18), alu(word(0x18), 4, 0, 4), flush(2), fetch(f + 0x20),
          flush(1), checked(ra)},
         ra},
        {"miss on a block start the list leaves out: the function's own entry", f, {flush(3), checked(f)}, f},
        {"miss on an address past the function's last return",
         f + 0x24,
         {flush(3), checked(f + 0x24)},
         f + 0x24},
        {"miss on 0", 0, {flush(3), checked(0)}, 0},
        {"miss on an address of the main program", 0x80030400, {flush(3), checked(0x80030400)}, 0x80030400},
    };
}

TEST(Dispatch, HitsContinueInsideAndMissesExitWithTheValue) {
    ModuleHost m(kDispatch);
    m.host.script(Slot::check_interrupts_at, [](const SlotCall &) { return kAnswer; });
    psx_cpu_context &ctx = m.host.context();
    for (const ListedCase &c : listed_cases(m)) {
        SCOPED_TRACE(c.what);
        ctx.gpr[3] = 0;
        ctx.gpr[4] = c.target;
        // next_pc is written only on a miss: after a hit's check it still reads 0 at the next event.
        std::optional<std::uint32_t> next_pc_after_check;
        bool checked_target = false;
        m.host.set_observer([&](const TraceEvent &event) {
            if (checked_target && !next_pc_after_check) next_pc_after_check = ctx.next_pc;
            if (event.what == std::uint8_t(Slot::check_interrupts_at) && event.args[0] == c.target)
                checked_target = true;
        });
        const Trace trace = m.call_inside(kListedJump);
        ASSERT_GE(trace.size(), 5u);
        EXPECT_EQ(Trace(trace.begin(), trace.begin() + 5),
                  (Trace{call_entry(kListedJump), slice(kListedJump, 3), fetch(kListedJump),
                         alu(m.word_at(kListedJump), 1, 0, 1), alu(m.word_at(kListedJump + 8), 3, 1, 2)}));
        EXPECT_EQ(Trace(trace.begin() + 5, trace.end()), c.after_delay_slot);
        EXPECT_EQ(m.last.next_pc, c.next_pc);
        EXPECT_EQ(m.last.result, kAnswer);
        if (c.next_pc != c.target) { // a hit
            EXPECT_EQ(next_pc_after_check, 0u);
        }
    }
}

TEST(Dispatch, ReEntryAtALandingIsABadEntry) {
    ModuleHost m(kDispatch);
    m.host.script(Slot::native_bad_entry, [](const SlotCall &) { return 0x77u; });
    EXPECT_EQ(m.call_inside(kListedJump, kListedJump + 0x18),
              (Trace{slot_event(Slot::native_bad_entry, {kListedJump, kListedJump + 0x18}, 0x77)}));
    EXPECT_EQ(m.last.next_pc, kListedJump + 0x18);
    EXPECT_EQ(m.last.result, 0x77u);
}

TEST(Dispatch, JumpTableReadFromTheImageDispatchesEachCase) {
    struct Case {
        std::uint32_t a0;
        std::uint32_t v1;     // the case's result
        std::uint32_t target; // where the table sends it
        bool lands;           // inside a block (fetch) rather than at its start (slice)
    };
    const std::uint32_t f = kTableSwitch;
    const Case cases[] = {
        {0, 10, f + 0x28, false}, {1, 12, f + 0x34, false}, {2, 1, f + 0x38, true}, {3, 12, f + 0x34, false}};
    ModuleHost m(kDispatch);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a0);
        m.host.context().gpr[3] = 0;
        m.host.context().gpr[4] = c.a0;
        const Trace trace = m.call_inside(f);
        const auto at = std::find(trace.begin(), trace.end(), interrupts_at(c.target));
        ASSERT_NE(at, trace.end());
        ASSERT_NE(at + 1, trace.end());
        EXPECT_EQ(*(at + 1), c.lands ? fetch(c.target) : slice(c.target, c.target == f + 0x28 ? 3 : 4));
        EXPECT_EQ(m.host.context().gpr[3], c.v1);
        EXPECT_EQ(m.last.next_pc, m.host.context().gpr[31]);
    }
}

} // namespace
} // namespace psx_modules_test
