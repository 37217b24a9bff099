// ovl100-a and ovl10d-a fed the same context make the same host calls with every overlay address 0xD000
// apart; the two LUI/ADDIU pairs that form overlay addresses differ in their words and hook operands.
#include "ovl100a_records.h"

#include <functional>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kShift = 0xD000, kOverlaySize = 0x4F4;

using RecordSetup = std::function<void(Ram &)>;

Trace trace_of(const ModuleFiles &files, std::uint32_t function, const RecordSetup &setup) {
    ModuleHost m(files);
    setup(m.host.ram());
    bound_prologues(m.host);
    psx_host::run(m.host, m.function(files.base + function), 0, answering_main_program());
    return m.host.trace();
}

// The ovl100-a trace as ovl10d-a must make it.
Trace moved_to_second_build(Trace trace) {
    struct Rewrite {
        TraceEvent moved, second;
    };
    const Rewrite rewrites[] = {
        {alu(0x3C038010, 0x8010D000, 0, 0), alu(0x3C038011, 0x80110000, 0, 0)}, // lui v1, %hi(routines)
        {alu(0x246304E4, 0x8010D4E4, 0x8010D000, 0x4E4), alu(0x2463D4E4, 0x8010D4E4, 0x80110000, 0xFFFFD4E4)},
        {alu(0x3C088010, 0x8010D000, 0, 0), alu(0x3C088011, 0x80110000, 0, 0)}, // lui t0, %hi(header)
        {alu(0x25080004, 0x8010D004, 0x8010D000, 4), alu(0x2508D004, 0x8010D004, 0x80110000, 0xFFFFD004)},
    };
    for (TraceEvent &event : trace) {
        for (std::uint8_t i = 0; i < event.arg_count; ++i)
            if (event.args[i] >= 0x80100000 && event.args[i] < 0x80100000 + kOverlaySize)
                event.args[i] += kShift;
        for (const Rewrite &rewrite : rewrites)
            if (event == rewrite.moved) event = rewrite.second;
    }
    return trace;
}

TEST(Ovl100APairedBuilds, SameCallsWithOverlayAddresses0xD000Apart) {
    struct Road {
        const char *what;
        std::uint32_t function; // offset from the load base
        RecordSetup setup;
        unsigned rewritten; // hook events that the LUI/ADDIU rewrite must have changed
    };
    const Road roads[] = {
        {"table call", 0x1C, [](Ram &ram) { write_call_record(ram, 1); }, 2},
        {"drawing", 0x60, write_drawing_record, 2},
        {"counter", 0x4B0, [](Ram &ram) { write_counter_record(ram, 5, 3, 0); }, 0},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        const Trace first = trace_of(kOvl100A, road.function, road.setup);
        const Trace second = trace_of(kOvl10DA, road.function, road.setup);
        const Trace expected = moved_to_second_build(first);
        EXPECT_GT(first.size(), 30u);
        EXPECT_EQ(second, expected) << format_trace(first) << "\n" << format_trace(second);
        unsigned differing = 0;
        for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
            differing += first[i].kind == EventKind::pgxp && second[i].args[0] != first[i].args[0];
        EXPECT_EQ(differing, road.rewritten);
    }
}

TEST(Ovl100APairedBuilds, MainProgramTargetsStayWhereTheyAre) {
    for (const ModuleFiles *files : {&kOvl100A, &kOvl10DA}) {
        const Trace trace = trace_of(*files, 0x60, write_drawing_record);
        std::vector<std::uint32_t> targets;
        for (const TraceEvent &event : events_of(trace, EventKind::main_program))
            if (std::find(targets.begin(), targets.end(), event.args[0]) == targets.end())
                targets.push_back(event.args[0]);
        EXPECT_EQ(targets, (std::vector<std::uint32_t>{0x80026BE8, 0x800195D8, 0x8008A0E4, 0x8002D4B0}));
    }
}

} // namespace
} // namespace psx_modules_test
