// Load and store templates on the template fixture: widths and extension, timed loads and their
// fallback, address arithmetic, store values and the last-store cell.
#include "module_host.h"

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kRecord = 0x80010000;

struct LoadCase {
    TemplateSlot slot;
    Slot timed;
    std::uint32_t address;   // what the effective address must be (a0 = kRecord)
    std::uint32_t in_memory; // the value there, of the access width
    std::uint32_t loaded;    // the register value, extended
};

const LoadCase kLoadCases[] = {
    {slot_lb, Slot::cyc_load_byte, kRecord + 1, 0x80, 0xFFFFFF80},
    {slot_lbu, Slot::cyc_load_byte, kRecord + 1, 0x80, 0x00000080},
    {slot_lh, Slot::cyc_load_half, kRecord + 2, 0x8000, 0xFFFF8000},
    {slot_lhu, Slot::cyc_load_half, kRecord + 2, 0x8000, 0x00008000},
    {slot_lw_back, Slot::cyc_load_word, kRecord - 4, 0x12345678, 0x12345678}, // negative offset
};

unsigned width_of(Slot timed) {
    return timed == Slot::cyc_load_byte ? 1 : timed == Slot::cyc_load_half ? 2 : 4;
}

TEST(LoadTemplates, WidthsExtensionAndTheTimedLoad) {
    ModuleHost m(kTemplates);
    for (const LoadCase &c : kLoadCases) {
        const std::uint32_t f = slot_address(c.slot);
        SCOPED_TRACE(f);
        ASSERT_TRUE(m.host.ram().write(c.address, width_of(c.timed), c.in_memory));
        m.host.context().gpr[4] = kRecord;
        const Trace trace = m.call_inside(f);
        // No step for the load: the block's first host call after the prologue is the timed load itself.
        ASSERT_GE(trace.size(), 5u);
        EXPECT_EQ(trace[3], slot_event(c.timed, {c.address, 2, 1u << 4}, c.in_memory));
        EXPECT_EQ(trace[4], load(m.word_at(f), c.address, c.loaded));
        EXPECT_EQ(m.host.context().gpr[2], c.loaded);
    }
}

TEST(LoadTemplates, OnlyTheAccessWidthOfTheTimedAnswerCounts) {
    for (TemplateSlot slot : {slot_lhu, slot_lh}) {
        ModuleHost m(kTemplates);
        m.host.script(Slot::cyc_load_half, [](const SlotCall &) { return 0x12345678u; });
        m.call_inside(slot_address(slot));
        EXPECT_EQ(m.host.context().gpr[2], 0x5678u);
    }
}

TEST(LoadTemplates, BaseThatIsAlsoTheTargetAddressesWithItsOldValue) {
    ModuleHost m(kTemplates);
    ASSERT_TRUE(m.host.ram().write(kRecord, 4, 0xCAFE0000));
    m.host.context().gpr[4] = kRecord;
    const Trace trace = m.call_inside(slot_address(slot_lw_onto_base));
    EXPECT_EQ(trace[3], slot_event(Slot::cyc_load_word, {kRecord, 4, 1u << 4}, 0xCAFE0000));
    EXPECT_EQ(m.host.context().gpr[4], 0xCAFE0000u);
}

TEST(LoadTemplates, AddressWrapsWithoutACheck) {
    ModuleHost m(kTemplates);
    m.host.context().gpr[4] = 0x80000002;
    const Trace trace = m.call_inside(slot_address(slot_lw_back));
    EXPECT_EQ(trace[3].args[0], 0x7FFFFFFEu);
}

TEST(LoadTemplates, EmptyTimedSlotFallsBackToTheUntimedReadAndChargesNothing) {
    ModuleHost m(kTemplates);
    m.host.set_null(Slot::cyc_load_word);
    m.host.init(m.module());
    ASSERT_TRUE(m.host.ram().write(kRecord - 4, 4, 0x99));
    m.host.context().gpr[4] = kRecord;
    const std::uint32_t f = slot_address(slot_lw_back);
    EXPECT_EQ(m.call_inside(f), (Trace{call_entry(f), slice(f, 3), fetch(f),
                                       memory_event(MemoryOp::read_word, {kRecord - 4}, 0x99),
                                       load(m.word_at(f), kRecord - 4, 0x99),
                                       flush(2), // the return and its delay slot, nothing for the load
                                       interrupts_at(m.host.context().gpr[31])}));
}

// The last-store cell as the host finds it at the store's flush (the first one after the prologue) and at
// its memory write: the store records its address before both.
struct CellSeen {
    std::optional<std::uint32_t> at_flush, at_write;
};

void watch_last_store_cell(ModuleHost &m, CellSeen &seen) {
    seen = {};
    m.host.cells().last_store_pc = 0xFFFFFFFF;
    m.host.set_observer([&m, &seen](const TraceEvent &event) {
        const std::uint32_t cell = m.host.cells().last_store_pc;
        if (event.kind == EventKind::memory) seen.at_write = cell;
        if (event.kind == EventKind::slot && event.what == std::uint8_t(Slot::flush_cycles) && !seen.at_flush)
            seen.at_flush = cell;
    });
}

struct StoreCase {
    TemplateSlot slot;
    std::uint32_t a1;
    TraceEvent write;
    std::uint32_t reported;
};

TEST(StoreTemplates, WriteTheAccessWidthAndReportTheWholeRegister) {
    const StoreCase cases[] = {
        {slot_sb, 0x12345678, write_byte(kRecord + 1, 0x78), 0x12345678},
        {slot_sh, 0x12345678, write_half(kRecord + 2, 0x5678), 0x12345678},
        {slot_sw_back, 0x12345678, write_word(kRecord - 4, 0x12345678), 0x12345678},
        {slot_sw_zero, 0x12345678, write_word(kRecord, 0), 0}, // register 0 stores 0
    };
    ModuleHost m(kTemplates);
    CellSeen cell;
    for (const StoreCase &c : cases) {
        const std::uint32_t f = slot_address(c.slot);
        SCOPED_TRACE(f);
        m.host.context().gpr[4] = kRecord;
        m.host.context().gpr[5] = c.a1;
        watch_last_store_cell(m, cell);
        const Trace trace = m.call_inside(f);
        ASSERT_GE(trace.size(), 6u);
        // step, last-store cell, flush, write, hook
        EXPECT_EQ(Trace(trace.begin() + 3, trace.begin() + 6),
                  (Trace{flush(1), c.write, store(m.word_at(f), c.write.args[0], c.reported)}));
        EXPECT_EQ(cell.at_flush, f);
        EXPECT_EQ(cell.at_write, f);
    }
}

TEST(StoreTemplates, StoreInADelaySlotRecordsItsOwnAddressAndWritesBeforeTheExit) {
    ModuleHost m(kTemplates);
    const std::uint32_t f = slot_address(slot_jr_slot_stores), ra = m.host.context().gpr[31];
    m.host.context().gpr[4] = kRecord;
    m.host.context().gpr[5] = 0x42;
    CellSeen cell;
    watch_last_store_cell(m, cell);
    EXPECT_EQ(m.call_inside(f),
              (Trace{call_entry(f), slice(f, 2), fetch(f), flush(2), write_word(kRecord, 0x42),
                     store(m.word_at(f + 4), kRecord, 0x42), interrupts_at(ra)}));
    EXPECT_EQ(cell.at_flush, f + 4);
    EXPECT_EQ(cell.at_write, f + 4);
}

} // namespace
} // namespace psx_modules_test
