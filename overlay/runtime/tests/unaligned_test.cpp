// The unaligned load and store helpers: every merge row, the one flush, the one aligned read (timed only
// for the loads) and the one aligned write, and the pairs that move a word at any byte address.
#include "layer_fixture.h"

#include <string>

namespace {

using namespace test_host;

// Checks the left and right halves of unaligned word access against a table of merged values. Each
// row runs twice, with slot 17 set and cleared, through the helper, whose host calls are compared
// in order, and through the pure merge function. The second fixture lays eight known bytes in
// memory and chains two helpers, feeding the left load's result into the right one, so that
// together they move a word across an aligned boundary.
enum class Op { Lwl, Lwr, Swl, Swr };

struct MergeRow {
    Op op;
    // Byte offset inside the aligned word, 0 to 3; added to kAligned it gives the address under
    // test.
    uint32_t pos;
    uint32_t expected; // with old or v = 0x11223344 and the memory word w = 0xAABBCCDD
};

// Left forms work on the top of the register, right forms on its bottom. At pos 0 Lwl moves the
// lowest memory byte DD to the top and keeps 223344, while Lwr takes the whole word; at pos 3 it
// is Lwl that takes the whole word and Lwr only AA.
const MergeRow kMerges[] = {
    {Op::Lwl, 0, 0xDD223344}, {Op::Lwl, 1, 0xCCDD3344}, {Op::Lwl, 2, 0xBBCCDD44}, {Op::Lwl, 3, 0xAABBCCDD},
    {Op::Lwr, 0, 0xAABBCCDD}, {Op::Lwr, 1, 0x11AABBCC}, {Op::Lwr, 2, 0x1122AABB}, {Op::Lwr, 3, 0x112233AA},
    {Op::Swl, 0, 0xAABBCC11}, {Op::Swl, 1, 0xAABB1122}, {Op::Swl, 2, 0xAA112233}, {Op::Swl, 3, 0x11223344},
    {Op::Swr, 0, 0x11223344}, {Op::Swr, 1, 0x223344DD}, {Op::Swr, 2, 0x3344CCDD}, {Op::Swr, 3, 0x44BBCCDD},
};

constexpr uint32_t kWord = 0xAABBCCDD, kReg = 0x11223344, kAligned = 0x80100100;

class Merge : public LayerTest, public ::testing::WithParamInterface<std::tuple<MergeRow, bool>> {};

// Through the helpers, with the timed-load slot set or null.
TEST_P(Merge, HelperGivesTheRow) {
    const auto &[row, timed_slot] = GetParam();
    poke_word(kAligned, kWord);
    if (timed_slot)
        set_result(17, kWord);
    else
        clear_slot(17);
    // Non-zero, so that the flush has a recognisable count to carry; it is looked for below as the
    // first call's argument.
    s_pending_cycles = 5;
    uint32_t addr = kAligned + row.pos;
    std::vector<int> expected = {kFlushCycles};
    switch (row.op) {
    case Op::Lwl:
        EXPECT_EQ(psx_lwl(&ctx, addr, kReg, 8, 1u << 29), row.expected);
        break;
    case Op::Lwr:
        EXPECT_EQ(psx_lwr(&ctx, addr, kReg, 8, 1u << 29), row.expected);
        break;
    case Op::Swl:
        psx_swl(&ctx, addr, kReg);
        break;
    case Op::Swr:
        psx_swr(&ctx, addr, kReg);
        break;
    }
    bool load = row.op == Op::Lwl || row.op == Op::Lwr;
    if (load) {
        expected.push_back(timed_slot ? 17 : kReadWord);
    } else {
        expected.push_back(kReadWord); // always untimed, whatever the timed-load slot holds
        expected.push_back(kWriteWord);
        EXPECT_EQ(peek_word(kAligned), row.expected);
    }
    // Fatal on a mismatch, because the lines below index the log and need its length to be right.
    ASSERT_EQ(callers(), expected);
    const std::vector<Call> &log = calls();
    EXPECT_EQ(log[0].args[0] & 0xFFFFFFFF, 5u);
    if (load && timed_slot) {
        EXPECT_EQ(log[1].args[0], reinterpret_cast<uint64_t>(&ctx));
        EXPECT_EQ(log[1].args[1] & 0xFFFFFFFF, kAligned);
        EXPECT_EQ(log[1].args[2] & 0xFFFFFFFF, 8u);
        EXPECT_EQ(log[1].args[3] & 0xFFFFFFFF, 1u << 29);
    } else {
        EXPECT_EQ(log[1].args[0] & 0xFFFFFFFF, kAligned) << "only the aligned address reaches the host";
    }
    if (!load) {
        EXPECT_EQ(log[2].args[0] & 0xFFFFFFFF, kAligned);
    }
}

// The same merges as pure functions, which the in-place form of translated code uses.
TEST_P(Merge, MergeFunctionGivesTheRow) {
    const MergeRow &row = std::get<0>(GetParam());
    uint32_t got = 0;
    switch (row.op) {
    case Op::Lwl:
        got = psx_lwl_merge(row.pos, kReg, kWord);
        break;
    case Op::Lwr:
        got = psx_lwr_merge(row.pos, kReg, kWord);
        break;
    case Op::Swl:
        // The store merges take the memory word before the register, the reverse of the load
        // merges: the value that is partly kept comes first.
        got = psx_swl_merge(row.pos, kWord, kReg);
        break;
    case Op::Swr:
        got = psx_swr_merge(row.pos, kWord, kReg);
        break;
    }
    EXPECT_EQ(got, row.expected);
}

std::string merge_name(const ::testing::TestParamInfo<std::tuple<MergeRow, bool>> &info) {
    static const char *const ops[] = {"lwl", "lwr", "swl", "swr"};
    const MergeRow &row = std::get<0>(info.param);
    // The enumerator's value indexes ops, so that array must stay in the order of Op. The suffix
    // keeps the two runs of a row from sharing a name.
    return std::string(ops[static_cast<int>(row.op)]) + "_" + std::to_string(row.pos) +
           (std::get<1>(info.param) ? "_timed" : "_untimed");
}

INSTANTIATE_TEST_SUITE_P(Rows, Merge, ::testing::Combine(::testing::ValuesIn(kMerges), ::testing::Bool()),
                         merge_name);

// Memory bytes 11 22 33 44 55 66 77 88 from 0x80100100.
class UnalignedPair : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        // With the slot null the loads go through kReadWord, the one caller that read_addresses
        // collects.
        clear_slot(17);
        poke_word(0x80100100, 0x44332211);
        poke_word(0x80100104, 0x88776655);
    }

    std::vector<uint32_t> read_addresses() {
        std::vector<uint32_t> addresses;
        for (const Call &call : calls())
            if (call.who == kReadWord) addresses.push_back(static_cast<uint32_t>(call.args[0]));
        return addresses;
    }
};

TEST_F(UnalignedPair, LoadPairReadsAWordAtAnyAddress) {
    // Offset 0 brings in only byte 55. The right load at offset 1 then shifts 0x44332211 down to
    // 443322 and keeps that 55 on top.
    uint32_t half = psx_lwl(&ctx, 0x80100104, 0xAABBCCDD, 8, 1u << 29);
    EXPECT_EQ(half, 0x55BBCCDDu);
    EXPECT_EQ(psx_lwr(&ctx, 0x80100101, half, 8, 1u << 29), 0x55443322u);
    EXPECT_EQ(read_addresses(), (std::vector<uint32_t>{0x80100104, 0x80100100}));
}

// At offsets 3 and 0 each half alone replaces the whole register, yet both still read memory.
TEST_F(UnalignedPair, AlignedLoadPairReadsOneWordTwice) {
    uint32_t half = psx_lwl(&ctx, 0x80100103, 0xAABBCCDD, 8, 1u << 29);
    EXPECT_EQ(psx_lwr(&ctx, 0x80100100, half, 8, 1u << 29), 0x44332211u);
    EXPECT_EQ(read_addresses(), (std::vector<uint32_t>{0x80100100, 0x80100100}));
}

TEST_F(UnalignedPair, StorePairWritesAWordAtAnyAddress) {
    // The top byte 88 replaces 55 at the higher word; the right store then puts 99EEFF above the
    // untouched 11 of the lower one.
    psx_swl(&ctx, 0x80100104, 0x8899EEFF);
    EXPECT_EQ(peek_word(0x80100104), 0x88776688u);
    psx_swr(&ctx, 0x80100101, 0x8899EEFF);
    EXPECT_EQ(peek_word(0x80100100), 0x99EEFF11u);
}

TEST_F(UnalignedPair, HelpersLeaveTheLoadDelayStateAlone) {
    ctx.credit_slot = 3;
    ctx.delay_credit[3] = 2;
    // The same register number as the loads are given, so a helper that cleared or replaced a
    // matching pending load would show.
    ctx.pending_load_reg = 8;
    psx_lwl(&ctx, 0x80100106, 0, 8, 1u << 29);
    psx_swr(&ctx, 0x80100106, 0);
    EXPECT_EQ(ctx.delay_credit[3], 2);
    EXPECT_EQ(ctx.pending_load_reg, 8);
    EXPECT_EQ(s_pending_cycles, 0u);
}

} // namespace
