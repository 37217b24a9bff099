// The PGXP hook rule at the inline sites and in the stubs: skipped when the table or the entry is null,
// read again at every use, never preceded by a flush, arguments in the table's order.
#include "layer_fixture.h"

#include <string>

namespace {

using namespace test_host;

// Names one call site, the recorder it must reach and the byte offset of its entry in
// psx_pgxp_ops, which lets the tests switch that entry alone.
struct Hook {
    const char *what;
    int who;
    size_t entry_offset;
    void (*call)(psx_cpu_context *ctx);
    std::vector<uint32_t> passes; // after ctx
};

// Each of the five entries appears twice, once through its inline form and once through its stub.
// The inline cop2 form takes two values and passes 0 as the third; the stub is given all three.
const Hook kHooks[] = {
    {"load_inline",
     kPgxpLoad,
     0x00,
     [](psx_cpu_context *c) { psx_pgxp_load_inline(c, 0x8E020108, 0x80100108, 7); },
     {0x8E020108, 0x80100108, 7}},
    {"store_inline",
     kPgxpStore,
     0x08,
     [](psx_cpu_context *c) { psx_pgxp_store_inline(c, 0xAE020004, 0x80100004, 9); },
     {0xAE020004, 0x80100004, 9}},
    {"alu_inline",
     kPgxpAlu,
     0x10,
     [](psx_cpu_context *c) { psx_pgxp_alu_inline(c, 0x00431021, 3, 1, 2); },
     {0x00431021, 3, 1, 2}},
    {"muldiv_inline",
     kPgxpMuldiv,
     0x18,
     [](psx_cpu_context *c) { psx_pgxp_muldiv_inline(c, 0x00850018, 0x11, 0x22, 0x33, 0x44); },
     {0x00850018, 0x11, 0x22, 0x33, 0x44}},
    {"cop2_inline",
     kPgxpCop2,
     0x20,
     [](psx_cpu_context *c) { psx_pgxp_cop2_inline(c, 0x48C82000, 0x1234); },
     {0x48C82000, 0x1234, 0}},
    {"load_stub", kPgxpLoad, 0x00, [](psx_cpu_context *c) { psx_pgxp_load(c, 1, 2, 3); }, {1, 2, 3}},
    {"store_stub", kPgxpStore, 0x08, [](psx_cpu_context *c) { psx_pgxp_store(c, 1, 2, 3); }, {1, 2, 3}},
    {"alu_stub", kPgxpAlu, 0x10, [](psx_cpu_context *c) { psx_pgxp_alu(c, 1, 2, 3, 4); }, {1, 2, 3, 4}},
    {"muldiv_stub",
     kPgxpMuldiv,
     0x18,
     [](psx_cpu_context *c) { psx_pgxp_muldiv(c, 1, 2, 3, 4, 5); },
     {1, 2, 3, 4, 5}},
    {"cop2_stub", kPgxpCop2, 0x20, [](psx_cpu_context *c) { psx_pgxp_cop2(c, 1, 2, 0); }, {1, 2, 0}},
};

class Pgxp : public LayerTest, public ::testing::WithParamInterface<Hook> {
  protected:
    // The ops pointer has to be in the table before install(), since the module copies the table.
    // The four pending cycles make an unwanted flush visible.
    void SetUp() override {
        LayerTest::SetUp();
        ops = recording_pgxp_ops();
        table.pgxp_ops = &ops;
        install();
        s_pending_cycles = 4;
    }

    // Writes straight into the installed ops. No install() is needed, because the module keeps
    // only the pointer and reads the entry at each use.
    void set_entry(size_t offset, const void *fn) {
        memcpy(reinterpret_cast<char *>(&ops) + offset, &fn, sizeof fn);
    }

    psx_pgxp_ops ops{};
};

// The context pointer is compared in all 64 bits, the other arguments in their lower 32, starting
// at position 1 because ctx takes position 0.
TEST_P(Pgxp, CallsTheEntryWithoutFlushing) {
    const Hook &hook = GetParam();
    hook.call(&ctx);
    ASSERT_EQ(callers(), std::vector<int>{hook.who});
    const Call &call = calls()[0];
    EXPECT_EQ(call.args[0], reinterpret_cast<uint64_t>(&ctx));
    for (size_t i = 0; i < hook.passes.size(); ++i)
        EXPECT_EQ(static_cast<uint32_t>(call.args[i + 1]), hook.passes[i]) << "argument " << i + 1;
    EXPECT_EQ(s_pending_cycles, 4u);
}

TEST_P(Pgxp, SkipsWhenTheTableSlotIsNull) {
    table.pgxp_ops = nullptr;
    // Here install() is needed: the pointer itself changes, and the module still holds the old one
    // in its copy.
    install();
    GetParam().call(&ctx);
    EXPECT_TRUE(calls().empty());
}

// Only the entry of this hook is off: the host may switch single hooks between two instructions.
TEST_P(Pgxp, SkipsWhenItsEntryIsSwitchedOff) {
    // The first call proves the hook was on, so the single log entry afterwards shows that the
    // second call was skipped and not that the hook never worked.
    const Hook &hook = GetParam();
    hook.call(&ctx);
    set_entry(hook.entry_offset, nullptr);
    hook.call(&ctx);
    EXPECT_EQ(callers(), std::vector<int>{hook.who});
}

// Leaves one entry set, then calls all ten sites. For the load entry only load_inline and
// load_stub may arrive, which gives two calls; a site reading a wrong offset would change the
// count or the recorder.
TEST_P(Pgxp, OnlyItsOwnEntryIsCalled) {
    const Hook &hook = GetParam();
    // Value-initialised, so the other four entries are null.
    psx_pgxp_ops only_this{};
    memcpy(reinterpret_cast<char *>(&only_this) + hook.entry_offset,
           reinterpret_cast<const char *>(&ops) + hook.entry_offset, 8);
    ops = only_this;
    for (const Hook &other : kHooks)
        other.call(&ctx);
    for (int who : callers())
        EXPECT_EQ(who, hook.who);
    EXPECT_EQ(callers().size(), 2u) << "its inline site and its stub";
}

INSTANTIATE_TEST_SUITE_P(Hooks, Pgxp, ::testing::ValuesIn(kHooks),
                         [](const ::testing::TestParamInfo<Hook> &info) {
                             return std::string(info.param.what);
                         });

} // namespace
