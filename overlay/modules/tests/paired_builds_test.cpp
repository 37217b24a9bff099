// The two builds of one overlay, fed the same state, make the same host calls with every overlay
// address 0xD000 apart; only the LUI/ADDIU pair that builds the table address differs in its words.
#include "module_host.h"

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kShift = 0xD000;
constexpr std::uint32_t kOverlaySize = 0xF0;

struct Call {
    std::uint32_t function; // offset from the load base
    std::uint32_t resume;   // offset of next_pc from the load base, or 0 to enter
};

Trace trace_of(const ModuleFiles &files, const std::vector<Call> &calls) {
    ModuleHost m(files);
    Ram &ram = m.host.ram();
    const std::uint8_t index = 1; // the record selects the second routine of the table
    EXPECT_TRUE(ram.write_bytes(0x80010000, {&index, 1}) && ram.write(0x80010004, 4, 0x44) &&
                ram.write(0x80010008, 4, 0x88) && ram.write(0x80010108, 4, 3));
    for (const Call &call : calls)
        m.host.call(m.function(files.base + call.function), call.resume ? files.base + call.resume : 0);
    // What the module asked of the host; which export the host called is the host's choice.
    Trace made;
    for (const TraceEvent &event : m.host.trace())
        if (event.kind != EventKind::enter && event.kind != EventKind::leave) made.push_back(event);
    return made;
}

// The ovl100-b trace as ovl10d-b must make it: overlay addresses moved, the table address pair rewritten.
Trace moved_to_second_build(Trace trace) {
    for (TraceEvent &event : trace) {
        for (std::uint8_t i = 0; i < event.arg_count; ++i)
            if (event.args[i] >= 0x80100000 && event.args[i] < 0x80100000 + kOverlaySize)
                event.args[i] += kShift;
        if (event == alu(0x3C038010, 0x8010D000, 0, 0)) // lui v1, %hi(table)
            event = alu(0x3C038011, 0x80110000, 0, 0);
        if (event == alu(0x246300D4, 0x8010D0D4, 0x8010D000, 0xD4)) // addiu v1, v1, %lo(table)
            event = alu(0x2463D0D4, 0x8010D0D4, 0x80110000, 0xFFFFD0D4);
    }
    return trace;
}

TEST(PairedBuilds, SameCallsWithOverlayAddresses0xD000Apart) {
    struct Road {
        const char *what;
        std::vector<Call> first, second;
    };
    // ovl100-b resumes its first function's call through the owner, which reports no call entry, as
    // ovl10d-b's own function does.
    const Road roads[] = {
        {"table call", {{0x04, 0}, {0x00, 0x38}}, {{0x04, 0}, {0x04, 0x38}}},
        {"record setup", {{0x48, 0}, {0x48, 0x70}}, {{0x48, 0}, {0x48, 0x70}}},
        {"plain return", {{0xCC, 0}}, {{0xCC, 0}}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        const Trace first = trace_of(kOvl100B, road.first);
        const Trace second = trace_of(kOvl10DB, road.second);
        EXPECT_GT(first.size(), 4u);
        EXPECT_EQ(second, moved_to_second_build(first)) << format_trace(first) << "\n"
                                                        << format_trace(second);
    }
}

TEST(PairedBuilds, TheTableCallExitsToTheSelectedRoutineInBothBuilds) {
    for (const ModuleFiles *files : {&kOvl100B, &kOvl10DB}) {
        ModuleHost m(*files);
        const std::uint8_t index = 3;
        ASSERT_TRUE(m.host.ram().write_bytes(0x80010000, {&index, 1}));
        const CallResult result = m.host.call(m.function(files->base + 4), 0);
        EXPECT_EQ(result.next_pc, 0x80030300u);
        EXPECT_EQ(m.host.context().gpr[31], files->base + 0x38);
    }
}

TEST(PairedBuilds, PairIdsAndModuleNamesTellTheBuildsApart) {
    std::vector<std::uint64_t> ids;
    std::vector<std::string> names;
    for (const ModuleFiles *files : {&kOvl100B, &kOvl10DB}) {
        ModuleHost m(*files); // one host at a time: each is gone before the next is made
        ids.push_back(m.module().pair_id());
        names.push_back(m.module().image_name());
    }
    EXPECT_NE(ids[0], ids[1]);
#ifdef _WIN32
    // ".00100000_" and ".0010D000_", then the identity digits, which begin the pair id.
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_GE(names[i].size(), 18u) << names[i];
        EXPECT_EQ(names[i].substr(0, 10), i == 0 ? ".00100000_" : ".0010D000_");
        EXPECT_EQ(std::stoull(names[i].substr(10, 8), nullptr, 16), ids[i] >> 32) << names[i];
    }
#endif
}

} // namespace
} // namespace psx_modules_test
