// Module ovl194-b through the reference host: every block a resume point and nothing else, branches
// taken and not taken with their interrupt checks, the forward jump, fall-throughs without one, decisions
// on the value from before a delay slot, the two loops that leave and resume on every pass, and one whole
// run of func_80194004 through the other functions and the main program.
#include "module_host.h"
#include "ovl194b_tables.h"

#include <algorithm>

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kRecord = 0x80010000;

// A host with ovl194-b whose functions work on the record at kRecord through s0.
struct Ovl194BHost : ModuleHost {
    Ovl194BHost() : ModuleHost(kOvl194B) {
        host.context().gpr[16] = kRecord;
        host.context().gpr[17] = 0xFFFFFFFF; // s1: every bit of the record's state words counts
    }
    void set_word(std::uint32_t offset, std::uint32_t value) {
        ASSERT_TRUE(host.ram().write(kRecord + offset, 4, value));
    }
};

TEST(Ovl194B, EveryBlockIsAResumePointAndOnlyZeroOrTheOwnAddressReportsTheCallEntry) {
    for (const ovl194b::FunctionRow &function : ovl194b::kOvl194B) {
        const std::uint32_t own = function.blocks.front().address;
        for (const ovl194b::BlockRow &block : function.blocks) {
            SCOPED_TRACE(std::string(function.name) + " at " + std::to_string(block.address));
            Trace expected{slot_event(Slot::slice_block, {block.address, block.count, 0}, 9)};
            if (block.address == own) expected.insert(expected.begin(), call_entry(own));
            EXPECT_EQ(entry_switch_trace(kOvl194B, own, block.address), expected);
        }
        EXPECT_EQ(entry_switch_trace(kOvl194B, own, 0),
                  (Trace{call_entry(own),
                         slot_event(Slot::slice_block, {own, function.blocks.front().count, 0}, 9)}));
    }
}

TEST(Ovl194B, AddressesInsideBlocksOrOutsideFunctionsAreBadEntries) {
    const struct {
        std::uint32_t function, next_pc;
    } cases[] = {
        {0x801943A4, 0x801943AC}, // inside the first block
        {0x8019409C, 0x801940A0}, // inside the first block of the 39
        {0x80194004, 0x80194000}, // the load base, which no function holds
        {0x801942DC, 0x80194330}, // the loop call's delay slot
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next_pc);
        EXPECT_EQ(entry_switch_trace(kOvl194B, c.function, c.next_pc),
                  (Trace{slot_event(Slot::native_bad_entry, {c.function, c.next_pc}, 7)}));
    }
}

// Where control goes from one resume point: the prologues and interrupt checks in order, up to and
// including the first exit's check, and where that exit leaves for.
TEST(Ovl194B, BranchesJumpsAndFallThroughs) {
    struct Case {
        const char *what;
        std::uint32_t function, resume;
        std::uint32_t v0;                     // register 2 at the resume
        std::uint32_t flags_byte, state_word; // the record's byte at +4 and word at +0x2C
        Trace control;
        std::uint32_t exit;
    };
    const Case cases[] = {
        {"a return block falls into the next prologue with no interrupt check",
         0x80194004,
         0x80194054,
         0,
         0,
         0,
         {slice(0x80194054, 1), slice(0x80194058, 6), interrupts_at(0x80032070)},
         0x80032070},
        {"the forward jump skips the call blocks",
         0x80194004,
         0x80194044,
         0,
         0,
         0,
         {slice(0x80194044, 2), interrupts_at(0x80194058), slice(0x80194058, 6), interrupts_at(0x80032070)},
         0x80032070},
        {"BEQ at 0x80194034 not taken: on to the block that follows at once",
         0x80194004,
         0x80194024,
         0,
         2,
         0,
         {slice(0x80194024, 6), interrupts_at(0x8019403C), slice(0x8019403C, 2), interrupts_at(0x801943A4)},
         0x801943A4},
        {"BEQ at 0x80194034 taken",
         0x80194004,
         0x80194024,
         0,
         0,
         0,
         {slice(0x80194024, 6), interrupts_at(0x8019404C), slice(0x8019404C, 2), interrupts_at(0x8019409C)},
         0x8019409C},
        {"BNE at 0x80194188 decides on v0 before its delay slot's LUI: not taken",
         0x8019409C,
         0x80194188,
         0,
         0,
         1,
         {slice(0x80194188, 2), interrupts_at(0x80194190), slice(0x80194190, 6), interrupts_at(0x801941A8),
          slice(0x801941A8, 5), interrupts_at(0x801941D0), slice(0x801941D0, 3), interrupts_at(0x80031F50)},
         0x80031F50},
        {"BNE at 0x80194188 taken",
         0x8019409C,
         0x80194188,
         1,
         0,
         0,
         {slice(0x80194188, 2), interrupts_at(0x801941E8), slice(0x801941E8, 6), interrupts_at(0x80194230),
          slice(0x80194230, 10), interrupts_at(0x8002A35C)},
         0x8002A35C},
        {"BEQ at 0x801941A0 decides on v1 before its delay slot's LUI: taken",
         0x8019409C,
         0x80194190,
         0,
         0,
         0,
         {slice(0x80194190, 6), interrupts_at(0x801941E8), slice(0x801941E8, 6), interrupts_at(0x80194230),
          slice(0x80194230, 10), interrupts_at(0x8002A35C)},
         0x8002A35C},
        {"a fall-through from a one-instruction block into the first loop",
         0x801942DC,
         0x80194328,
         0,
         0,
         0,
         {slice(0x80194328, 1), slice(0x8019432C, 2), interrupts_at(0x8003203C)},
         0x8003203C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Ovl194BHost m;
        m.host.context().gpr[2] = c.v0;
        const std::uint8_t flags = static_cast<std::uint8_t>(c.flags_byte);
        ASSERT_TRUE(m.host.ram().write_bytes(kRecord + 4, {&flags, 1}));
        m.set_word(0x2C, c.state_word);
        const CallResult result = m.host.call(m.function(c.function), c.resume);
        EXPECT_EQ(control_of(m.host.trace()), c.control);
        EXPECT_EQ(result.next_pc, c.exit);
    }
}

TEST(Ovl194B, CallToTheModuleFetchesTheDelaySlotLineAfterTheLinkWrite) {
    Ovl194BHost m;
    std::optional<std::uint32_t> ra_at_fetch;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event == fetch(0x80194020)) ra_at_fetch = m.host.context().gpr[31];
    });
    EXPECT_EQ(m.call_inside(0x80194004, 0x8019401C),
              (Trace{slice(0x8019401C, 2), fetch(0x8019401C), flush(1), fetch(0x80194020), flush(1),
                     interrupts_at(0x80194080)}));
    EXPECT_EQ(ra_at_fetch, 0x80194024u);
    EXPECT_EQ(m.last.next_pc, 0x80194080u); // a function of this module, reached through the runtime
}

TEST(Ovl194B, StoreInTheReturnDelaySlotIsRecordedAndWrittenBeforeTheExit) {
    Ovl194BHost m;
    std::optional<std::uint32_t> cell_at_write;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event.kind == EventKind::memory) cell_at_write = m.host.cells().last_store_pc;
    });
    const Trace trace = m.call_inside(0x80194080, 0x80194080);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), call_entry(0x80194080)), 1);
    const auto write = std::find_if(trace.begin(), trace.end(),
                                    [](const TraceEvent &e) { return e.kind == EventKind::memory; });
    ASSERT_NE(write, trace.end());
    EXPECT_EQ(write->what, static_cast<std::uint8_t>(MemoryOp::write_word));
    EXPECT_EQ(cell_at_write, 0x80194098u);
    EXPECT_EQ(trace.back(), interrupts_at(0x80030000)); // the exit's check comes after the write
    EXPECT_LT(write - trace.begin(), static_cast<std::ptrdiff_t>(trace.size()) - 1);
}

// Both loops of func_801942DC call the main program on every pass: each pass leaves the function and
// comes back through its resume switch, and every pass after the first re-enters the loop block through
// an interrupt check and its full prologue.
TEST(Ovl194B, LoopsLeaveAndResumeOnEveryPass) {
    struct LoopBlock {
        std::uint32_t address, count;
    };
    struct Case {
        const char *what;
        std::uint32_t cached;     // what 0x80078930 answers: 0 takes the first loop, 1 the second
        std::uint32_t entry_word; // state word that lets the loop start
        std::uint32_t loop_word;  // state word the loop waits on
        LoopBlock loop;           // the block that calls 0x8003203C
        std::uint32_t resume;     // its return address
    };
    const Case cases[] = {
        {"first loop, back through the jump block", 0, 0x74, 0x7C, {0x8019432C, 2}, 0x80194334},
        {"second loop, back through its BNE", 1, 0x80, 0x88, {0x80194374, 2}, 0x8019437C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Ovl194BHost m;
        m.host.context().gpr[4] = kRecord;
        m.host.context().gpr[6] = 1; // the mask of the state words
        m.set_word(c.entry_word, 1);
        m.set_word(c.loop_word, 1);
        unsigned passes = 0;
        RunOptions options;
        options.main_program = [&](Host &host, std::uint32_t address) {
            psx_cpu_context &ctx = host.context();
            if (address == 0x80078930) ctx.gpr[2] = c.cached;
            if (address == 0x8003203C && ++passes == 3) m.set_word(c.loop_word, 0);
            return ctx.gpr[31];
        };
        const RunResult run = psx_host::run(m.host, m.function(0x801942DC), 0, options);
        EXPECT_EQ(run.end, RunEnd::stopped);
        const Trace &trace = m.host.trace();
        const auto count = [&](const TraceEvent &e) { return std::count(trace.begin(), trace.end(), e); };
        EXPECT_EQ(passes, 3u);
        EXPECT_EQ(count(slice(c.loop.address, c.loop.count)), 3);
        EXPECT_EQ(count(interrupts_at(c.loop.address)), 2);
        EXPECT_EQ(count(enter_event(0x801942DC, c.resume)), 3);
        EXPECT_EQ(count(call_entry(0x801942DC)), 1);
        EXPECT_EQ(count(slice(0x80194390, 5)), 1);
    }
}

// One whole run: func_80194004 takes the reset branch, so it calls func_80194080 and func_801943A4 of
// this module and three routines of the main program, and returns to its caller.
TEST(Ovl194B, RunEndToEndThroughTheModuleAndTheMainProgram) {
    Ovl194BHost m;
    m.host.context().gpr[4] = kRecord;
    const std::uint8_t flags = 2; // the record asks for a reset
    ASSERT_TRUE(m.host.ram().write_bytes(kRecord + 4, {&flags, 1}));
    const RunResult run = psx_host::run(m.host, m.function(0x80194004), 0);
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(run.next_pc, 0x80030000u);

    Trace road;
    for (const TraceEvent &event : m.host.trace())
        if (event.kind == EventKind::enter || event.kind == EventKind::main_program) road.push_back(event);
    EXPECT_EQ(road, (Trace{
                        enter_event(0x80194004, 0),
                        main_program_event(0x8002F2F8, 0x8019401C),
                        enter_event(0x80194004, 0x8019401C),
                        enter_event(0x80194080, 0x80194080),
                        enter_event(0x80194004, 0x80194024),
                        enter_event(0x801943A4, 0x801943A4),
                        main_program_event(0x80031F50, 0x801943C4),
                        enter_event(0x801943A4, 0x801943C4),
                        main_program_event(0x8003203C, 0x801943CC),
                        enter_event(0x801943A4, 0x801943CC),
                        main_program_event(0x800791F0, 0x801943D4),
                        enter_event(0x801943A4, 0x801943D4),
                        enter_event(0x80194004, 0x80194044),
                        main_program_event(0x80032070, 0x80194070),
                        enter_event(0x80194004, 0x80194070),
                    }))
        << format_trace(m.host.trace());
    // The stamp the overlay keeps: the frame counter plus one, written through the context.
    EXPECT_EQ(std::count(m.host.trace().begin(), m.host.trace().end(), write_word(0x801944A0, 1)), 1);
}

} // namespace
} // namespace psx_modules_test
