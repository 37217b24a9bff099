// A real module, loaded as the game runtime loads it: its exports, its initialisation rules, its flush,
// its build identity, and translated code reaching the host through the layer from inside the module.
#include "module_loader.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace test_host;

// The exports of one loaded module as typed pointers. They are valid only while library holds the
// module.
struct Module {
    explicit Module(const char *path)
        : library(path), abi(library.function<psx_overlay_abi_fn>("overlay_abi")),
          init(library.function<psx_overlay_init_fn>("overlay_init")),
          flush(library.function<psx_overlay_flush_cycles_fn>("overlay_flush_cycles")),
          pair_id(library.function<psx_overlay_pair_id_fn>("overlay_pair_id")),
          entry(library.function<psx_translated_fn>("func_80194000")),
          mult(library.function<psx_translated_fn>("func_80194040")) {}

    // The pointers are looked up even when loading failed, so loaded() has to be checked along
    // with them.
    bool complete() const { return library.loaded() && abi && init && flush && pair_id && entry && mult; }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // lookups below need the loaded library.
    LoadedModule library;
    psx_overlay_abi_fn abi;
    psx_overlay_init_fn init;
    psx_overlay_flush_cycles_fn flush;
    psx_overlay_pair_id_fn pair_id;
    psx_translated_fn entry;
    psx_translated_fn mult;
};

std::vector<int> callers() {
    std::vector<int> who;
    for (const Call &call : calls())
        who.push_back(call.who);
    return who;
}

// Gives the lower 32 bits, the defined part of a 32-bit argument. A call number beyond the log
// throws instead of reading past its end.
uint32_t arg(size_t call, size_t index) {
    return static_cast<uint32_t>(calls().at(call).args[index]);
}

// Each test loads the module afresh, so it starts with the globals' load-time values.
class ModuleSurface : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        module = std::make_unique<Module>(PSX_TEST_MODULE_A);
        ASSERT_TRUE(module->complete()) << "cannot load " << PSX_TEST_MODULE_A << " with all its exports";
        table = recording_table();
        table.last_store_pc = &last_store;
        ctx = make_context();
        // Register 4 is the address the translated code loads from, register 31 its return
        // address. The word 41 placed there is what the load must find.
        ctx.gpr[4] = 0x80100100;
        ctx.gpr[31] = 0x8010D070;
        poke_word(0x80100100, 41);
    }

    // Unloads the module while the table, context and store cell it was given still exist.
    void TearDown() override { module.reset(); }

    std::unique_ptr<Module> module;
    psx_overlay_callbacks table{};
    psx_cpu_context ctx{};
    uint32_t last_store = 0;
};

TEST_F(ModuleSurface, AnswersTheAbiVersionBeforeAndAfterInit) {
    EXPECT_EQ(module->abi(), 0x20023u);
    module->init(&table);
    EXPECT_EQ(module->abi(), 0x20023u);
}

// The load-time state already has to be usable: nothing is pending and no table is installed.
TEST_F(ModuleSurface, FlushBeforeInitCallsNothing) {
    module->flush();
    EXPECT_TRUE(calls().empty());
}

// Follows one block: entry log, slice check, instruction fetch, load of 41 from 0x80100100, store
// of 41 to 0x80100104, addition giving 42, then the jump through slot 2. The block returns what
// slot 2 returns.
TEST_F(ModuleSurface, TranslatedFunctionRunsThroughTheHost) {
    psx_pgxp_ops ops = recording_pgxp_ops();
    table.pgxp_ops = &ops;
    set_slot(table, 17, nullptr); // the load falls back to read_word
    set_result(28, 0);            // the block goes on
    module->init(&table);

    EXPECT_EQ(module->entry(&ctx), static_cast<uint32_t>(default_result(2)));
    // The order is part of the contract: each memory access comes before its PGXP hook, and
    // pending cycles are flushed before the write and before the jump, while the PGXP hooks cause
    // no flush.
    EXPECT_EQ(callers(), (std::vector<int>{7, 28, 21, kReadWord, kPgxpLoad, kFlushCycles, kWriteWord,
                                           kPgxpStore, kPgxpAlu, kFlushCycles, 2}));
    EXPECT_EQ(arg(0, 0), 0x80194000u); // log_call_entry
    EXPECT_EQ(arg(1, 1), 0x80194000u); // slice_block
    EXPECT_EQ(arg(1, 2), 4u);
    EXPECT_EQ(arg(1, 3), 0u);
    EXPECT_EQ(arg(3, 0), 0x80100100u); // read_word
    EXPECT_EQ(arg(5, 0), 1u) << "the store's step is flushed before its write";
    EXPECT_EQ(arg(6, 0), 0x80100104u); // write_word
    EXPECT_EQ(arg(6, 1), 41u);
    EXPECT_EQ(arg(9, 0), 2u) << "the jump's and the delay slot's steps";
    // The return address from register 31, also left in next_pc below.
    EXPECT_EQ(arg(10, 1), 0x8010D070u);
    EXPECT_EQ(ctx.gpr[2], 42u);
    EXPECT_EQ(ctx.next_pc, 0x8010D070u);
    EXPECT_EQ(last_store, 0x80194004u);
}

// An address inside the function that is not its entry goes to slot 16, with the function's
// address and the wanted one. Not even the entry log is reached, and next_pc stays as it was.
TEST_F(ModuleSurface, BadEntryIsReportedWithTheAddressKept) {
    module->init(&table);
    ctx.next_pc = 0x80194004;
    EXPECT_EQ(module->entry(&ctx), static_cast<uint32_t>(default_result(16)));
    ASSERT_EQ(callers(), std::vector<int>{16});
    EXPECT_EQ(arg(0, 1), 0x80194000u);
    EXPECT_EQ(arg(0, 2), 0x80194004u);
    EXPECT_EQ(ctx.next_pc, 0x80194004u);
}

// A nonzero answer from slot 28 is returned as it is, before any fetch, memory access or flush.
TEST_F(ModuleSurface, SliceBailOutReturnsAtOnce) {
    set_result(28, 5);
    module->init(&table);
    EXPECT_EQ(module->entry(&ctx), 5u);
    EXPECT_EQ(callers(), (std::vector<int>{7, 28}));
}

TEST_F(ModuleSurface, InitCopiesTheTable) {
    module->init(&table);
    // Empties the slots in the test's table after init; both calls still arrive because the module
    // works from its copy.
    set_slot(table, 24, nullptr);
    set_slot(table, kFlushCycles, nullptr);
    module->mult(&ctx);
    module->flush();
    EXPECT_EQ(callers(), (std::vector<int>{24, kFlushCycles}));
}

// The mult function asks slot 24 about the value of register 4 and leaves one cycle pending. The
// first flush hands over that 1, the second has nothing to send.
TEST_F(ModuleSurface, FlushCollectsWhatTheModuleCounted) {
    module->init(&table);
    EXPECT_EQ(module->mult(&ctx), static_cast<uint32_t>(default_result(24)));
    ASSERT_EQ(callers(), std::vector<int>{24}) << "the latency query comes without a flush";
    EXPECT_EQ(arg(0, 0), 0x80100100u);
    module->flush();
    module->flush();
    ASSERT_EQ(callers(), (std::vector<int>{24, kFlushCycles}));
    EXPECT_EQ(arg(1, 0), 1u);
}

// The cycle counted under the first table goes to the second one's flush slot. The second table
// has a null last_store_pc, so the store made by entry no longer reaches the test's cell.
TEST_F(ModuleSurface, ReinitSendsPendingCyclesToTheNewTableAndDropsTheStoreCell) {
    module->init(&table);
    module->mult(&ctx);
    psx_overlay_callbacks second = recording_table();
    set_slot(second, kFlushCycles, recorder(kAltFlushCycles));
    module->init(&second);
    module->flush();
    EXPECT_EQ(callers(), (std::vector<int>{24, kAltFlushCycles}));

    // Without this the default result 0xC0DE001C is nonzero and entry would return before its
    // store, leaving last_store at 0 for the wrong reason.
    set_result(28, 0);
    module->entry(&ctx);
    EXPECT_EQ(last_store, 0u) << "without a last_store_pc slot the module keeps the address to itself";
}

// Both builds are loaded at once. The cycle counted by one must be invisible to the other, and the
// separate flush recorders show which module made the call.
TEST_F(ModuleSurface, TwoBuildsHaveTheirOwnIdentityAndGlobals) {
    Module other(PSX_TEST_MODULE_B);
    ASSERT_TRUE(other.complete());
    EXPECT_EQ(module->pair_id(), PSX_TEST_PAIR_ID_A);
    EXPECT_EQ(other.pair_id(), PSX_TEST_PAIR_ID_B);

    psx_overlay_callbacks other_table = recording_table();
    set_slot(other_table, kFlushCycles, recorder(kAltFlushCycles));
    module->init(&table);
    other.init(&other_table);
    module->mult(&ctx);
    other.flush();
    EXPECT_EQ(callers(), std::vector<int>{24}) << "the other module has nothing pending";
    module->flush();
    EXPECT_EQ(callers(), (std::vector<int>{24, kFlushCycles}));
}

} // namespace
