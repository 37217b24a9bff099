// Module ovl1c2-a through the reference host: its entry switches over every block, bad entries, the two
// switches hitting a listed case, landing in its block and missing out of the function, the BLTZ both
// ways, the products' host calls, and whole runs of both functions, once with only check_interrupts set.
#include "module_host.h"
#include "ovl1c2a_tables.h"

#include <algorithm>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kRecord = 0x80010000;

struct Ovl1C2AHost : ModuleHost {
    Ovl1C2AHost() : ModuleHost(kOvl1C2A) {
        host.context().gpr[4] = kRecord;
        host.context().gpr[16] = kRecord;
    }
    void set(std::uint32_t address, unsigned size, std::uint32_t value) {
        ASSERT_TRUE(host.ram().write(address, size, value));
    }
};

struct FunctionBlocks {
    std::uint32_t own;
    const std::vector<ovl1c2a::BlockRow> *blocks;
};
const FunctionBlocks kFunctions[] = {{0x801C2030, &ovl1c2a::kBlocks801C2030},
                                     {0x801C2228, &ovl1c2a::kBlocks801C2228}};

TEST(Ovl1C2A, EveryBlockStartResumesAndEveryAddressFourPastOneIsABadEntry) {
    for (const FunctionBlocks &function : kFunctions) {
        for (const ovl1c2a::BlockRow &block : *function.blocks) {
            SCOPED_TRACE(std::to_string(block.address));
            Trace resumed{slot_event(Slot::slice_block, {block.address, block.count, 0}, 9)};
            if (block.address == function.own) resumed.insert(resumed.begin(), call_entry(function.own));
            EXPECT_EQ(entry_switch_trace(kOvl1C2A, function.own, block.address), resumed);
            if (block.count > 1) {
                EXPECT_EQ(entry_switch_trace(kOvl1C2A, function.own, block.address + 4),
                          (Trace{slot_event(Slot::native_bad_entry, {function.own, block.address + 4}, 7)}));
            }
        }
        EXPECT_EQ(
            entry_switch_trace(kOvl1C2A, function.own, 0),
            (Trace{call_entry(function.own),
                   slot_event(Slot::slice_block, {function.own, function.blocks->front().count, 0}, 9)}));
    }
}

TEST(Ovl1C2A, ResumeAfterTheSecondSwitchReadsNextPcZeroInside) {
    Ovl1C2AHost m;
    std::optional<std::uint32_t> next_pc_at_slice;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event == slice(0x801C24D0, 3)) next_pc_at_slice = m.host.context().next_pc;
    });
    const Trace trace = m.call_inside(0x801C2228, 0x801C24D0);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), slice(0x801C24D0, 3));
    EXPECT_EQ(next_pc_at_slice, 0u);
}

// Each switch reads a code address from its table and compares it with its list: a listed one is an
// internal transition into that block, any other value leaves the function with next_pc = the value.
TEST(Ovl1C2A, SwitchesHitTheirListedCasesAndMissWithAnyOtherValue) {
    struct Case {
        const char *what;
        std::uint32_t site, value;
        std::uint32_t hit_block_count; // 0: a miss
    };
    const Case cases[] = {
        {"second switch, a listed case", 0x801C24C8, 0x801C26B8, 4},
        {"second switch, one word past a listed case", 0x801C24C8, 0x801C26BC, 0},
        {"second switch, a block start it does not list", 0x801C24C8, 0x801C24E8, 0},
        {"second switch, zero", 0x801C24C8, 0, 0},
        {"first switch, a listed case", 0x801C2274, 0x801C2890, 4},
        {"first switch, a block start it does not list", 0x801C2274, 0x801C2878, 0},
        {"first switch, the main program", 0x801C2274, 0x80030000, 0},
    };
    const std::uint32_t case_number = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Ovl1C2AHost m;
        std::uint32_t resume = 0;
        // Each switch's table in the overlay's data, changed in RAM for the case at hand.
        if (c.site == 0x801C24C8) { // before the code
            m.set(kRecord + 0x18, 1, case_number + 1);
            m.set(0x801C2010 + 4 * case_number, 4, c.value);
            resume = 0x801C24A0;
        } else { // after the code
            m.set(kRecord + 0x10, 1, case_number + 1);
            m.set(0x801C2A44 + 4 * case_number, 4, c.value);
        }
        std::optional<std::uint32_t> next_pc_at_slice;
        m.host.set_observer([&](const TraceEvent &event) {
            if (event == slice(c.value, c.hit_block_count)) next_pc_at_slice = m.host.context().next_pc;
        });
        const Trace trace = m.call_inside(0x801C2228, resume);
        const auto check = std::find(trace.begin(), trace.end(), interrupts_at(c.value));
        ASSERT_NE(check, trace.end()) << format_trace(trace);
        ASSERT_NE(check, trace.begin());
        EXPECT_EQ(*(check - 1), flush(3)); // the step before the JR, the JR and its delay slot
        if (c.hit_block_count) {
            ASSERT_NE(check + 1, trace.end());
            EXPECT_EQ(*(check + 1), slice(c.value, c.hit_block_count));
            EXPECT_EQ(next_pc_at_slice, 0u);
            // Held back at the case's prologue, the function ends with slice_block's answer.
            m.host.script(Slot::slice_block,
                          [&](const SlotCall &call) { return call.args[0] == c.value ? 5u : 0u; });
            EXPECT_EQ(m.host.call(m.function(0x801C2228), resume).result, 5u);
        } else {
            EXPECT_EQ(check + 1, trace.end());
            EXPECT_EQ(m.last.next_pc, c.value);
        }
    }
}

TEST(Ovl1C2A, BltzGoesPastTheCallWhenNegative) {
    for (const auto &[value, next, count] :
         {std::tuple{0x80000000u, 0x801C21A8u, 4u}, std::tuple{0u, 0x801C21A0u, 2u},
          std::tuple{1u, 0x801C21A0u, 2u}}) {
        SCOPED_TRACE(value);
        Ovl1C2AHost m;
        m.set(kRecord + 0x40, 4, value);
        const Trace control = control_of(m.call_inside(0x801C2030, 0x801C2190));
        ASSERT_GE(control.size(), 3u);
        EXPECT_EQ(Trace(control.begin(), control.begin() + 3),
                  (Trace{slice(0x801C2190, 4), interrupts_at(next), slice(next, count)}));
    }
}

TEST(Ovl1C2A, EachProductAsksItsLatencyAndItsReadStalls) {
    for (const std::uint32_t block : {0x801C2528u, 0x801C2618u}) {
        SCOPED_TRACE(block);
        Ovl1C2AHost m;
        Trace muldiv;
        for (const TraceEvent &event : m.call_inside(0x801C2228, block))
            if (event.kind == EventKind::slot &&
                (event.what == static_cast<std::uint8_t>(Slot::mult_latency_s) ||
                 event.what == static_cast<std::uint8_t>(Slot::muldiv_set) ||
                 event.what == static_cast<std::uint8_t>(Slot::muldiv_stall)))
                muldiv.push_back(event);
        ASSERT_EQ(muldiv.size(), 3u) << format_trace(muldiv);
        EXPECT_EQ(muldiv[0].what, static_cast<std::uint8_t>(Slot::mult_latency_s));
        EXPECT_EQ(muldiv[1].what, static_cast<std::uint8_t>(Slot::muldiv_set));
        EXPECT_EQ(muldiv[2].what, static_cast<std::uint8_t>(Slot::muldiv_stall));
    }
}

// The call from func_801C2030 to func_801C2228 goes through the runtime, which enters func_801C2228 at
// its start and, when it returns, resumes func_801C2030 at the block after the call.
TEST(Ovl1C2A, CallToTheOtherFunctionGoesThroughTheRuntime) {
    Ovl1C2AHost m;
    // Resumed after its prologue, the function finds its caller's return address in its frame.
    const std::uint32_t sp = m.host.context().gpr[29], ra = m.host.context().gpr[31];
    m.set(sp + 36, 4, ra);
    const RunResult run = psx_host::run(m.host, m.function(0x801C2030), 0x801C2154);
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(run.next_pc, ra);
    // The road between the functions: the call, func_801C2228's normal entry, the resume after the call.
    Trace road;
    for (const TraceEvent &event : m.host.trace())
        if (event.kind == EventKind::enter && event.args[1] != 0 &&
            (event.args[1] == event.args[0] || event.args[0] == 0x801C2030))
            road.push_back(event);
    ASSERT_GE(road.size(), 3u);
    EXPECT_EQ(Trace(road.begin(), road.begin() + 3),
              (Trace{enter_event(0x801C2030, 0x801C2154), enter_event(0x801C2228, 0x801C2228),
                     enter_event(0x801C2030, 0x801C215C)}));
    const Trace &trace = m.host.trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), call_entry(0x801C2228)), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), slice(0x801C215C, 2)), 1);
}

// Both functions from their entry to their return, with every slot set and with only check_interrupts
// set: then the loads read through the context, each product's latency is 0 and no hook is called.
TEST(Ovl1C2A, BothFunctionsRunFromEntryToReturn) {
    for (const bool bare : {false, true})
        for (const std::uint32_t function : {0x801C2030u, 0x801C2228u}) {
            SCOPED_TRACE(std::string(bare ? "only check_interrupts set, " : "every slot set, ") +
                         std::to_string(function));
            Ovl1C2AHost m;
            if (bare) {
                m.empty_every_slot_but(Slot::check_interrupts);
                m.host.set_null(Slot::pgxp_ops);
                m.host.init(m.module());
            }
            const RunResult run = psx_host::run(m.host, m.function(function), 0);
            EXPECT_EQ(run.end, RunEnd::stopped);
            EXPECT_EQ(run.next_pc, 0x80030000u);
            const Trace &trace = m.host.trace();
            const auto count_of = [&](EventKind kind) {
                return std::count_if(trace.begin(), trace.end(),
                                     [&](const TraceEvent &e) { return e.kind == kind; });
            };
            if (!bare) {
                EXPECT_GT(count_of(EventKind::pgxp), 0);
                EXPECT_EQ(std::count(trace.begin(), trace.end(), call_entry(function)), 1);
                continue;
            }
            EXPECT_EQ(count_of(EventKind::pgxp), 0);
            EXPECT_GT(count_of(EventKind::memory), 0);
            for (const TraceEvent &event : trace) {
                if (event.kind == EventKind::slot) {
                    EXPECT_EQ(event.what, static_cast<std::uint8_t>(Slot::check_interrupts));
                }
            }
        }
}

} // namespace
} // namespace psx_modules_test
