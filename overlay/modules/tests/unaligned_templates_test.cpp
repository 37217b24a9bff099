// Unaligned load and store templates on the form fixture, in both forms (helper calls and the merge in
// place): each instruction at every byte position, the pairs, a base that is also the target, the timed
// read and its fallback, the one flush of a store, the last-store cell and the PGXP hooks.
#include "form_slots.h"

namespace psx_modules_test {
namespace {

constexpr std::uint32_t kWord = 0x80010100, kNextWord = kWord + 4;
constexpr std::uint32_t kInMemory = 0x44332211, kNextInMemory = 0x88776655; // bytes 11 22 .. 88
constexpr std::uint32_t kOld = 0xAABBCCDD, kStored = 0x8899EEFF;

// Everything a test starts from: the two words in RAM, the base in a0, the old target v0, the value a1.
void prepare(ModuleHost &m, std::uint32_t base) {
    ASSERT_TRUE(m.host.ram().write(kWord, 4, kInMemory));
    ASSERT_TRUE(m.host.ram().write(kNextWord, 4, kNextInMemory));
    m.host.context().gpr[4] = base;
    m.host.context().gpr[2] = kOld;
    m.host.context().gpr[5] = kStored;
}

struct SingleCase {
    FormSlot slot;
    std::uint32_t position; // effective address AND 3
    std::uint32_t result;   // the target register (loads) or the aligned word written (stores)
};

// The little-endian merges of old = 0xAABBCCDD (loads) or v = 0x8899EEFF (stores) with w = 0x44332211.
const SingleCase kSingles[] = {
    {form_lwl, 0, 0x11BBCCDD}, {form_lwl, 1, 0x2211CCDD}, {form_lwl, 2, 0x332211DD},
    {form_lwl, 3, 0x44332211}, {form_lwr, 0, 0x44332211}, {form_lwr, 1, 0xAA443322},
    {form_lwr, 2, 0xAABB4433}, {form_lwr, 3, 0xAABBCC44}, {form_swl, 0, 0x44332288},
    {form_swl, 1, 0x44338899}, {form_swl, 2, 0x448899EE}, {form_swl, 3, 0x8899EEFF},
    {form_swr, 0, 0x8899EEFF}, {form_swr, 1, 0x99EEFF11}, {form_swr, 2, 0xEEFF2211},
    {form_swr, 3, 0xFF332211},
};

bool is_write_word(const TraceEvent &event) {
    return event.kind == EventKind::memory && event.what == static_cast<std::uint8_t>(MemoryOp::write_word);
}

bool is_store(FormSlot slot) {
    return slot == form_swl || slot == form_swr;
}

// The calls of one function made of the instruction and a return: prologue, the template, the exit.
Trace expected_single(ModuleHost &m, std::uint32_t f, const SingleCase &c) {
    const std::uint32_t ea = kWord + c.position, word = m.word_at(f), ra = m.host.context().gpr[31];
    Trace trace{call_entry(f), slice(f, 3), fetch(f)};
    if (is_store(c.slot)) {
        // The step's cycle goes with the single flush; the read is untimed even with the timed slot set.
        trace.insert(trace.end(), {flush(1), memory_event(MemoryOp::read_word, {kWord}, kInMemory),
                                   write_word(kWord, c.result), store(word, ea, kStored)});
    } else {
        // No step and nothing pending: the timed read of the aligned word comes first.
        trace.insert(trace.end(), {timed_load_word(kWord, 2, 4, kInMemory), load(word, ea, c.result)});
    }
    trace.insert(trace.end(), {flush(2), interrupts_at(ra)});
    return trace;
}

TEST(UnalignedTemplates, EachInstructionAtEveryBytePositionInBothForms) {
    for (Copy copy : kBothCopies) {
        for (const SingleCase &c : kSingles) {
            ModuleHost m(kForms);
            const std::uint32_t f = form_address(c.slot, copy);
            SCOPED_TRACE(testing::Message() << std::hex << f << " at position " << c.position);
            prepare(m, kWord + c.position);
            std::optional<std::uint32_t> cell_at_write;
            m.host.set_observer([&](const TraceEvent &event) {
                if (is_write_word(event)) cell_at_write = m.host.cells().last_store_pc;
            });
            EXPECT_EQ(m.call_inside(f), expected_single(m, f, c));
            if (is_store(c.slot)) {
                EXPECT_EQ(m.host.ram().read(kWord, 4), c.result);
                EXPECT_EQ(cell_at_write, f);
                EXPECT_EQ(m.host.context().gpr[2], kOld);
            } else {
                EXPECT_EQ(m.host.context().gpr[2], c.result);
                EXPECT_EQ(m.host.cells().last_store_pc, 0u);
            }
        }
    }
}

TEST(UnalignedTemplates, LoadsLeaveTheLoadDelayBytesAloneAndChargeNothing) {
    for (Copy copy : kBothCopies) {
        for (FormSlot slot : {form_lwl, form_lwr}) {
            ModuleHost m(kForms);
            prepare(m, kWord + 1);
            psx_cpu_context &ctx = m.host.context();
            ctx.delay_credit[2] = 5, ctx.delay_credit[4] = 6, ctx.credit_slot = 2;
            const std::uint32_t f = form_address(slot, copy);
            // Only the return and its delay slot step, each consuming a credit of v0: no cycle to flush.
            const Trace trace = m.call_inside(f);
            ASSERT_EQ(trace.size(), 6u);
            EXPECT_EQ(trace[5], interrupts_at(ctx.gpr[31]));
            EXPECT_EQ(ctx.delay_credit[2], 3);
            EXPECT_EQ(ctx.delay_credit[4], 6);
        }
    }
}

TEST(UnalignedTemplates, EmptyTimedSlotReadsTheAlignedWordUntimed) {
    for (Copy copy : kBothCopies) {
        ModuleHost m(kForms);
        m.host.set_null(Slot::cyc_load_word);
        m.host.init(m.module());
        prepare(m, kWord + 2);
        const std::uint32_t f = form_address(form_lwl, copy);
        const Trace trace = m.call_inside(f);
        ASSERT_GE(trace.size(), 5u);
        EXPECT_EQ(trace[3], memory_event(MemoryOp::read_word, {kWord}, kInMemory));
        EXPECT_EQ(trace[4], load(m.word_at(f), kWord + 2, 0x332211DD));
    }
}

TEST(UnalignedTemplates, NoHookWithoutThePgxpTableOrItsEntry) {
    for (Copy copy : kBothCopies) {
        for (bool table : {false, true}) {
            ModuleHost m(kForms);
            if (table) {
                m.host.set_pgxp_null(PgxpHook::load);
                m.host.set_pgxp_null(PgxpHook::store);
            } else {
                m.host.set_null(Slot::pgxp_ops);
            }
            m.host.init(m.module());
            prepare(m, kWord + 1);
            for (FormSlot slot : {form_lwl, form_swr}) {
                const Trace trace = m.call_inside(form_address(slot, copy));
                EXPECT_TRUE(std::none_of(trace.begin(), trace.end(),
                                         [](const TraceEvent &e) { return e.kind == EventKind::pgxp; }));
            }
            EXPECT_EQ(m.host.context().gpr[2], 0x2211CCDDu);
            EXPECT_EQ(m.host.ram().read(kWord, 4), 0x99EEFF11u);
        }
    }
}

struct LoadPairCase {
    std::uint32_t offset;   // X AND 3
    std::uint32_t lwl_read; // the aligned word holding X + 3
    std::uint32_t half;     // v0 after the LWL
    std::uint32_t value;    // the 32 bits at X
};

TEST(UnalignedTemplates, LoadPairReadsTheValueAtAnyByteAddress) {
    const LoadPairCase cases[] = {
        {0, kWord, 0x44332211, 0x44332211},
        {1, kNextWord, 0x55BBCCDD, 0x55443322},
        {2, kNextWord, 0x6655CCDD, 0x66554433},
        {3, kNextWord, 0x776655DD, 0x77665544},
    };
    for (Copy copy : kBothCopies) {
        for (const LoadPairCase &c : cases) {
            ModuleHost m(kForms);
            const std::uint32_t f = form_address(form_load_pair, copy), x = kWord + c.offset;
            SCOPED_TRACE(testing::Message() << std::hex << f << " at " << x);
            prepare(m, x);
            const std::uint32_t lwl_word = c.lwl_read == kWord ? kInMemory : kNextInMemory;
            // Nothing is stepped inside the pair, so the LWR's flush finds nothing pending.
            EXPECT_EQ(m.call_inside(f),
                      (Trace{call_entry(f), slice(f, 4), fetch(f),
                             timed_load_word(c.lwl_read, 2, 4, lwl_word), load(m.word_at(f), x + 3, c.half),
                             timed_load_word(kWord, 2, 4, kInMemory), load(m.word_at(f + 4), x, c.value),
                             flush(2), interrupts_at(m.host.context().gpr[31])}));
            EXPECT_EQ(m.host.context().gpr[2], c.value);
        }
    }
}

struct StorePairCase {
    std::uint32_t offset;     // X AND 3
    std::uint32_t swl_target; // the aligned word holding X + 3
    std::uint32_t swl_word;   // what the SWL writes there
    std::uint32_t swr_word;   // what the SWR writes at kWord
};

TEST(UnalignedTemplates, StorePairWritesTheValueAtAnyByteAddress) {
    const StorePairCase cases[] = {
        {0, kWord, kStored, kStored},
        {1, kNextWord, 0x88776688, 0x99EEFF11},
        {2, kNextWord, 0x88778899, 0xEEFF2211},
        {3, kNextWord, 0x888899EE, 0xFF332211},
    };
    for (Copy copy : kBothCopies) {
        for (const StorePairCase &c : cases) {
            ModuleHost m(kForms);
            const std::uint32_t f = form_address(form_store_pair, copy), x = kWord + c.offset;
            SCOPED_TRACE(testing::Message() << std::hex << f << " at " << x);
            prepare(m, x);
            std::vector<std::uint32_t> cells_at_writes;
            m.host.set_observer([&](const TraceEvent &event) {
                if (is_write_word(event)) cells_at_writes.push_back(m.host.cells().last_store_pc);
            });
            const std::uint32_t swl_read = c.swl_target == kWord ? kInMemory : kNextInMemory;
            const std::uint32_t swr_read = c.swl_target == kWord ? kStored : kInMemory;
            EXPECT_EQ(m.call_inside(f),
                      (Trace{call_entry(f), slice(f, 4), fetch(f), flush(1),
                             memory_event(MemoryOp::read_word, {c.swl_target}, swl_read),
                             write_word(c.swl_target, c.swl_word), store(m.word_at(f), x + 3, kStored),
                             flush(1), memory_event(MemoryOp::read_word, {kWord}, swr_read),
                             write_word(kWord, c.swr_word), store(m.word_at(f + 4), x, kStored), flush(2),
                             interrupts_at(m.host.context().gpr[31])}));
            EXPECT_EQ(cells_at_writes, (std::vector<std::uint32_t>{f, f + 4}));
            EXPECT_EQ(m.host.cells().last_store_pc, f + 4);
        }
    }
}

TEST(UnalignedTemplates, BaseThatIsAlsoTheTargetMergesIntoTheBaseValue) {
    struct Case {
        FormSlot slot;
        std::uint32_t ea, result;
    };
    // a0 = 0x80010100 is both the base and the old value merged with w = 0x44332211.
    const Case cases[] = {{form_lwl_onto_base, kWord + 2, 0x33221100},
                          {form_lwr_onto_base, kWord + 1, 0x80443322}};
    for (Copy copy : kBothCopies) {
        for (const Case &c : cases) {
            ModuleHost m(kForms);
            const std::uint32_t f = form_address(c.slot, copy);
            prepare(m, kWord);
            const Trace trace = m.call_inside(f);
            ASSERT_GE(trace.size(), 5u);
            EXPECT_EQ(trace[3], timed_load_word(kWord, 4, 4, kInMemory));
            EXPECT_EQ(trace[4], load(m.word_at(f), c.ea, c.result));
            EXPECT_EQ(m.host.context().gpr[4], c.result);
        }
    }
}

} // namespace
} // namespace psx_modules_test
