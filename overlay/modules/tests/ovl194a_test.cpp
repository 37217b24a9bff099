// Module ovl194-a through the reference host: the resume points of func_80196380 and func_80196F00 and
// nothing else, the trampolines into the alias body, a call's exit and its resume, a bail-out before the
// copying block's helper calls and that block run from its prologue, products in branch delay slots, the
// control moves of func_80196380 with register 4 through the host, and both functions run end to end.
#include "module_host.h"
#include "ovl194a_tables.h"

#include <algorithm>
#include <iterator>

namespace psx_modules_test {
namespace {

using ovl194a::kCtc2Exemplar;
using ovl194a::kHelperExemplar;

TEST(Ovl194A, EveryBlockIsAResumePointAndOnlyZeroOrTheOwnAddressReportsTheCallEntry) {
    for (const ovl194a::FunctionRow *function : {&kCtc2Exemplar, &kHelperExemplar}) {
        const std::uint32_t own = function->address;
        for (const ovl194a::BlockRow &block : function->blocks) {
            SCOPED_TRACE(std::string(function->name) + " at " + std::to_string(block.address));
            Trace expected{slot_event(Slot::slice_block, {block.address, block.count, 0}, 9)};
            if (block.address == own) expected.insert(expected.begin(), call_entry(own));
            EXPECT_EQ(entry_switch_trace(kOvl194A, own, block.address), expected);
        }
        EXPECT_EQ(
            entry_switch_trace(kOvl194A, own, 0),
            (Trace{call_entry(own), slot_event(Slot::slice_block, {own, function->blocks[0].count, 0}, 9)}));
    }
}

TEST(Ovl194A, AddressesInsideBlocksOrOutsideTheFunctionAreBadEntries) {
    const struct {
        std::uint32_t function, next_pc;
    } cases[] = {
        {0x80196F00, 0x80197004}, // the delay slot of the call at 0x80197000
        {0x80196F00, 0x80197002}, // misaligned
        {0x80196F00, 0x80196380}, // another function of the module
        {0x80196380, 0x801963A4}, // inside the block of the control moves
        {0x80196380, 0x80078954}, // the main program
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.next_pc);
        ModuleHost m(kOvl194A);
        m.host.script(Slot::native_bad_entry, [](const SlotCall &) { return 7u; });
        EXPECT_EQ(m.call_inside(c.function, c.next_pc),
                  (Trace{slot_event(Slot::native_bad_entry, {c.function, c.next_pc}, 7)}));
        EXPECT_EQ(m.last.result, 7u);
        EXPECT_EQ(m.last.next_pc, c.next_pc);
    }
}

// The trampolines report their own entry on every call and enter the alias body; the owner resumes the
// alias blocks it shares without a report.
TEST(Ovl194A, TrampolinesEnterTheAliasBodyAtTheirEntryOrAtAResumePoint) {
    const struct {
        std::uint32_t function, next_pc;
        Trace expected;
    } cases[] = {
        {0x80195020, 0, {call_entry(0x80195020), slot_event(Slot::slice_block, {0x80195020, 51, 0}, 9)}},
        {0x801950EC, 0, {call_entry(0x801950EC), slot_event(Slot::slice_block, {0x801950EC, 2, 0}, 9)}},
        {0x80195020,
         0x801950EC,
         {call_entry(0x80195020), slot_event(Slot::slice_block, {0x801950EC, 2, 0}, 9)}},
        {0x801950EC,
         0x80194FE4, // the owner's first block is no alias block
         {call_entry(0x801950EC), slot_event(Slot::native_bad_entry, {0x80195020, 0x80194FE4}, 7)}},
        {0x80194FE4, 0x80195020, {slot_event(Slot::slice_block, {0x80195020, 51, 0}, 9)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.function << " with " << c.next_pc);
        EXPECT_EQ(entry_switch_trace(kOvl194A, c.function, c.next_pc), c.expected);
    }
}

TEST(Ovl194A, TheCallAtTheOuterLoopLeavesAndResumesAtItsReturnAddress) {
    ModuleHost m(kOvl194A);
    m.host.context().gpr[16] = 0x80010000; // s0: the record
    m.host.context().gpr[18] = 0;          // s2: the BLTZ at 0x80196FB8 is not taken
    const Trace call = m.call_inside(0x80196F00, 0x80196F7C);
    EXPECT_EQ(control_of(call), (Trace{slice(0x80196F7C, 2), interrupts_at(0x800102E8)}));
    EXPECT_EQ(m.last.next_pc, 0x800102E8u);
    EXPECT_EQ(m.host.context().gpr[31], 0x80196F84u);

    // The block after the call runs straight into the branch block, which checks interrupts.
    const Trace resumed = m.call_inside(0x80196F00, 0x80196F84);
    const Trace control = control_of(resumed);
    ASSERT_GE(control.size(), 3u);
    EXPECT_EQ(Trace(control.begin(), control.begin() + 3),
              (Trace{slice(0x80196F84, 13), slice(0x80196FB8, 2), interrupts_at(0x80196FC0)}));
}

bool is_write(const TraceEvent &event) {
    return event.kind == EventKind::memory &&
           (event.what == static_cast<std::uint8_t>(MemoryOp::write_word) ||
            event.what == static_cast<std::uint8_t>(MemoryOp::write_half) ||
            event.what == static_cast<std::uint8_t>(MemoryOp::write_byte));
}

// Addresses of the store instructions of a block, in order, from the instruction words in RAM.
std::vector<std::uint32_t> stores_of(ModuleHost &m, std::uint32_t block, std::uint32_t count) {
    std::vector<std::uint32_t> stores;
    for (std::uint32_t pc = block; pc < block + 4 * count; pc += 4) {
        const std::uint32_t op = m.word_at(pc) >> 26;
        if (op == 0x29 || op == 0x2A || op == 0x2B || op == 0x2E) stores.push_back(pc); // SH SWL SW SWR
    }
    return stores;
}

TEST(Ovl194A, BailOutBeforeTheHelperCallsThenTheCopyingBlockFromItsPrologue) {
    ModuleHost m(kOvl194A);
    m.host.context().gpr[16] = 0x80010000; // s0: the record the copies read from
    m.host.context().gpr[20] = 0x80011000; // s4: the record's byte table
    m.host.script(Slot::slice_block,
                  [](const SlotCall &call) { return call.args[0] == ovl194a::kHelperBlock ? 5u : 0u; });
    const Trace bail = m.call_inside(0x80196F00, 0x80197088);
    EXPECT_EQ(m.last.result, 5u);
    EXPECT_EQ(m.last.next_pc, 0u);
    EXPECT_EQ(control_of(bail), (Trace{slice(0x80197088, 2),
                                       slot_event(Slot::slice_block, {ovl194a::kHelperBlock, 60, 0}, 5)}));
    EXPECT_EQ(bail.back(), control_of(bail).back()); // nothing of the block ran

    m.host.script(Slot::slice_block, [](const SlotCall &) { return 0u; });
    std::vector<std::uint32_t> cells;
    m.host.set_observer([&](const TraceEvent &event) {
        if (event.kind == EventKind::memory &&
            (event.what == static_cast<std::uint8_t>(MemoryOp::write_word) ||
             event.what == static_cast<std::uint8_t>(MemoryOp::write_half)))
            cells.push_back(m.host.cells().last_store_pc);
    });
    const Trace block = m.call_inside(0x80196F00, ovl194a::kHelperBlock);
    ASSERT_GE(block.size(), 2u);
    EXPECT_EQ(Trace(block.begin(), block.begin() + 2),
              (Trace{slice(ovl194a::kHelperBlock, 60), fetch(ovl194a::kHelperBlock)}));
    EXPECT_EQ(m.last.next_pc, 0x80089364u);

    // The timed reads of the loads name their target register and the group's base-register mask.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> loads, expected_loads;
    for (std::uint32_t base : ovl194a::kHelperGroupBases)
        for (std::uint32_t target : {9u, 9u, 10u, 10u})
            expected_loads.emplace_back(target, 1u << base);
    unsigned load_hooks = 0, store_hooks = 0;
    for (const TraceEvent &event : block) {
        if (event.kind == EventKind::slot && event.what == static_cast<std::uint8_t>(Slot::cyc_load_word) &&
            event.args[1] != 4) // the block's own LW of a0 goes through register 29
            loads.emplace_back(event.args[1], event.args[2]);
        load_hooks +=
            event.kind == EventKind::pgxp && event.what == static_cast<std::uint8_t>(PgxpHook::load);
        store_hooks +=
            event.kind == EventKind::pgxp && event.what == static_cast<std::uint8_t>(PgxpHook::store);
    }
    EXPECT_EQ(loads, expected_loads);
    EXPECT_EQ(load_hooks, 16u + 2u);                           // and the block's LW and LHU
    EXPECT_EQ(store_hooks, 16u + 2u);                          // and its SW and SH
    EXPECT_EQ(cells, stores_of(m, ovl194a::kHelperBlock, 60)); // each write after its own address
}

// One whole run of func_80196F00: the record at a0 is empty and a2 is negative, so the outer loop makes one
// pass without its calls; the second loop runs twice, the first pass copying twice (the byte at
// 0x801A0300 is 2), the second once (the byte at 0x801A0309 is 0), three calls into the main program per
// copy; then the function returns to its caller.
TEST(Ovl194A, RunEndToEndThroughBothLoops) {
    ModuleHost m(kOvl194A);
    m.host.context().gpr[6] = 0xFFFFFFFF;
    const std::uint8_t copies = 2;
    ASSERT_TRUE(m.host.ram().write_bytes(0x801A0300, {&copies, 1}));
    const RunResult run = psx_host::run(m.host, m.function(0x80196F00), 0);
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(run.next_pc, StartState{}.ra);

    Trace road{enter_event(0x80196F00, 0)};
    for (int copy = 0; copy < 3; ++copy)
        road.insert(road.end(),
                    {main_program_event(0x80089364, 0x80197180), enter_event(0x80196F00, 0x80197180),
                     main_program_event(0x80089334, 0x80197194), enter_event(0x80196F00, 0x80197194),
                     main_program_event(0x8008F5C4, 0x801971AC), enter_event(0x80196F00, 0x801971AC)});
    Trace seen;
    const Trace &trace = m.host.trace();
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(seen), [](const TraceEvent &e) {
        return e.kind == EventKind::enter || e.kind == EventKind::main_program;
    });
    EXPECT_EQ(seen, road) << format_trace(trace);
    const auto count = [&](const TraceEvent &e) { return std::count(trace.begin(), trace.end(), e); };
    EXPECT_EQ(count(slice(ovl194a::kHelperBlock, 60)), 3);
    EXPECT_EQ(count(interrupts_at(ovl194a::kHelperBlock)), 1); // the copy loop's one pass back
    EXPECT_EQ(count(interrupts_at(0x80197088)), 1);            // the record loop's
    EXPECT_EQ(count(slice(0x80196F7C, 2)), 0);
    EXPECT_EQ(count(call_entry(0x80196F00)), 1);
}

// Two blocks of func_801976CC hold only a conditional branch and a product in its delay slot: the whole
// multiply template runs between the branch's step and its decision, which the registers read at the
// step make.
TEST(Ovl194A, AProductInABranchDelaySlotRunsWholeBeforeTheDecision) {
    const struct {
        std::uint32_t block, a2, a3; // the products are a0 * a1 = 15 and a2 * a3
        std::uint32_t x, y, target;
    } cases[] = {
        {0x80197958, 0, 1, 3, 5, 0x80197964}, // BGTZ a3 taken
        {0x80197958, 0, 0, 3, 5, 0x80197960}, // not taken
        {0x80197A14, 0, 7, 0, 7, 0x80197A20}, // BLEZ a2 taken
        {0x80197A14, 2, 7, 2, 7, 0x80197A1C}, // not taken
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.block << " to " << c.target);
        ModuleHost m(kOvl194A);
        m.host.script(Slot::mult_latency_s, [](const SlotCall &) { return 9u; });
        psx_cpu_context &ctx = m.host.context();
        ctx.gpr[4] = 3;
        ctx.gpr[5] = 5;
        ctx.gpr[6] = c.a2;
        ctx.gpr[7] = c.a3;
        const Trace trace = m.call_inside(0x801976CC, c.block);
        const Trace expected{slice(c.block, 2),
                             fetch(c.block),
                             slot_event(Slot::mult_latency_s, {c.x}, 9),
                             flush(2), // the branch's step and the product's
                             slot_event(Slot::muldiv_set, {9}),
                             pgxp_event(PgxpHook::muldiv, {m.word_at(c.block + 4), 0, c.x * c.y, c.x, c.y}),
                             interrupts_at(c.target)};
        ASSERT_GE(trace.size(), expected.size());
        EXPECT_EQ(Trace(trace.begin(), trace.begin() + expected.size()), expected) << format_trace(trace);
    }
}

// Registers and memory for func_80196380: the record v0 points to after 0x80089114 picks matrix 1, the
// matrix table at 0x801A0100, the handler the table at 0x801A0400 names.
constexpr std::uint32_t kRecord = 0x80010000, kMatrix = 0x801A0120, kHandler = 0x80012340;

std::uint32_t matrix_word(unsigned i) {
    return 0x01010101u * (i + 1);
}

void prepare_ctc2_exemplar(ModuleHost &m) {
    ASSERT_TRUE(m.host.ram().write(kRecord, 2, 1));
    for (unsigned i = 0; i < 8; ++i)
        ASSERT_TRUE(m.host.ram().write(kMatrix + 4 * i, 4, matrix_word(i)));
    ASSERT_TRUE(m.host.ram().write(0x801A0400, 4, kHandler));
    for (unsigned i = 0; i < 8; ++i)
        m.host.context().gte_ctrl[i] = 0xDEADBEEF;
}

TEST(Ovl194A, WithEveryOptionalSlotEmptyTheFirstBlockWritesOnceAndLeaves) {
    ModuleHost m(kOvl194A);
    m.empty_every_slot_but(Slot::check_interrupts);
    const Trace trace = m.call_inside(0x80196380);
    EXPECT_EQ(m.last.next_pc, 0x80078954u);
    EXPECT_EQ(m.host.context().gpr[31], 0x80196398u);
    const std::uint32_t sp = StartState{}.sp - 24;
    Trace writes;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(writes), is_write);
    EXPECT_EQ(writes, (Trace{write_word(sp + 16, StartState{}.ra)}));
}

TEST(Ovl194A, RunEndToEndWithTheControlMovesOfTheThirdBlock) {
    ModuleHost m(kOvl194A);
    prepare_ctc2_exemplar(m);
    RunOptions options;
    options.main_program = [&](Host &host, std::uint32_t address) {
        if (address == 0x80089114) host.context().gpr[2] = kRecord;
        return host.context().gpr[31];
    };
    const RunResult run = psx_host::run(m.host, m.function(0x80196380), 0, options);
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(run.next_pc, StartState{}.ra);

    Trace road, moves;
    for (const TraceEvent &event : m.host.trace()) {
        if (event.kind == EventKind::enter || event.kind == EventKind::main_program) road.push_back(event);
        if (event == slice(0x801963A0, 31) ||
            event == slot_event(Slot::gte_write_ctrl, {4, matrix_word(4)}) ||
            event.kind == EventKind::main_program)
            moves.push_back(event);
    }
    EXPECT_EQ(road, (Trace{
                        enter_event(0x80196380, 0),
                        main_program_event(0x80078954, 0x80196398),
                        enter_event(0x80196380, 0x80196398),
                        main_program_event(0x80089114, 0x801963A0),
                        enter_event(0x80196380, 0x801963A0),
                        main_program_event(kHandler, 0x8019641C), // through v0 as the JALR read it
                        enter_event(0x80196380, 0x8019641C),
                    }))
        << format_trace(m.host.trace());
    // Register 4 goes to the host once, inside the third block; the others into the context.
    EXPECT_EQ(moves,
              (Trace{main_program_event(0x80078954, 0x80196398), main_program_event(0x80089114, 0x801963A0),
                     slice(0x801963A0, 31), slot_event(Slot::gte_write_ctrl, {4, matrix_word(4)}),
                     main_program_event(kHandler, 0x8019641C)}));
    const auto writes = std::count_if(m.host.trace().begin(), m.host.trace().end(), [](const TraceEvent &e) {
        return e.kind == EventKind::slot && e.what == static_cast<std::uint8_t>(Slot::gte_write_ctrl);
    });
    EXPECT_EQ(writes, 1);
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(m.host.context().gte_ctrl[i], i == 4 ? 0xDEADBEEF : matrix_word(i)) << "control " << i;
}

} // namespace
} // namespace psx_modules_test
