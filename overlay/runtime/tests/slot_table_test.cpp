// Every row of the host table: what the slot receives when it is set, whether a flush comes first, and
// the fallback when it is null.
#include "layer_fixture.h"

#include <string>

namespace {

using test_host::Call;

// Timed and TimedUntested stubs hand the pending cycles to flush_cycles before they reach their
// slot, while Forwarder stubs must leave the counter alone. TimedUntested rows have no fallback
// and run only with the slot set. FlushTarget and Data rows have no call and serve only the order
// check.
enum class Kind { Timed, TimedUntested, Forwarder, FlushTarget, Data };
// A to D must stay consecutive and in this order, because expect_received finds the expected input
// at index passes[i] - A: C gives 3 - 1 = 2, which is kC_. The other three have cases of their own
// in its switch.
enum Arg { Ctx, A, B, C, D, Ra, ByteA };
// What a stub does when its slot is null: return a value computed from its arguments, read memory
// through the context, or call the psx_check_interrupts slot instead. None marks a row that
// SlotNull leaves out.
enum class Fallback { None, Value, ReadWord, ReadHalf, ReadByte, CheckInterrupts };

using StubCall = uint32_t (*)(psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
using FallbackValue = uint32_t (*)(uint32_t a, uint32_t b, uint32_t d);

// call is null for slots that have no stub to exercise, and both suites filter those rows out
// before anything calls through it.
struct Row {
    const char *stub;
    int slot;
    Kind kind;
    StubCall call;
    std::vector<Arg> passes; // what the slot receives, in order
    Fallback fallback;
    // Set only with Fallback::Value and null otherwise. It has no c parameter because no fallback
    // in the table depends on c.
    FallbackValue value;
    // False for the two stubs wrapped in CALL_VOID, whose 0 is only a filler; the tests then skip
    // the result check.
    bool returns = true;
};

// Wraps a stub call in a lambda without captures, so that it converts to the plain StubCall
// pointer. The expression may name ctx, a, b, c and d; the void casts keep the ones it leaves out
// from raising unused-parameter warnings.
#define CALL(expr)                                                                                           \
    [](psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t c, uint32_t d) -> uint32_t {                   \
        (void)ctx, (void)a, (void)b, (void)c, (void)d;                                                       \
        return expr;                                                                                         \
    }
// For stubs that return nothing: runs the call as a statement and gives back 0. Rows using it must
// set returns to false, or SlotSet would compare that 0 with the recorder's result.
#define CALL_VOID(expr)                                                                                      \
    [](psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t c, uint32_t d) -> uint32_t {                   \
        (void)ctx, (void)a, (void)b, (void)c, (void)d;                                                       \
        expr;                                                                                                \
        return 0;                                                                                            \
    }
#define VALUE(expr)                                                                                          \
    [](uint32_t a, uint32_t b, uint32_t d) -> uint32_t {                                                     \
        (void)a, (void)b, (void)d;                                                                           \
        return expr;                                                                                         \
    }

const FallbackValue kZero = VALUE(0u);
const FallbackValue kA = VALUE(a);
const std::vector<Arg> kFour = {A, B, C, D};

// Built on first use and kept in slot order, since HasOneRowPerSlotInOrder looks rows up by slot
// number. A new slot needs its row at the matching position, a larger kSlotCount and, for a data
// slot, an entry in is_data_slot.
const std::vector<Row> &rows() {
    static const std::vector<Row> table = {
        {"psx_dispatch_call",
         0,
         Kind::TimedUntested,
         CALL(psx_dispatch_call(ctx, a)),
         {Ctx, A, Ra},
         Fallback::None,
         nullptr},
        {"psx_check_interrupts",
         1,
         Kind::TimedUntested,
         CALL(psx_check_interrupts(ctx)),
         {Ctx},
         Fallback::None,
         nullptr},
        {"psx_check_interrupts_at",
         2,
         Kind::Timed,
         CALL(psx_check_interrupts_at(ctx, a)),
         {Ctx, A},
         Fallback::CheckInterrupts,
         nullptr},
        {"flush_cycles", 3, Kind::FlushTarget, nullptr, {}, Fallback::None, nullptr},
        {"gte_execute", 4, Kind::TimedUntested, CALL(gte_execute(ctx, a)), {Ctx, A}, Fallback::None, nullptr},
        {"psx_syscall", 5, Kind::TimedUntested, CALL(psx_syscall(ctx, a)), {Ctx, A}, Fallback::None, nullptr},
        {"psx_unknown_dispatch",
         6,
         Kind::TimedUntested,
         CALL(psx_unknown_dispatch(ctx, a, b)),
         {Ctx, A, B},
         Fallback::None,
         nullptr},
        {"debug_server_log_call_entry", 7, Kind::Forwarder,
         CALL_VOID(debug_server_log_call_entry(a, b, c, d)), kFour, Fallback::Value, kZero, false},
        {"psx_restore_state_escape",
         8,
         Kind::Timed,
         CALL(psx_restore_state_escape()),
         {},
         Fallback::Value,
         kZero},
        {"call_bail", 9, Kind::Data, nullptr, {}, Fallback::None, nullptr},
        {"bail_first", 10, Kind::Data, nullptr, {}, Fallback::None, nullptr},
        {"bail_resolved", 11, Kind::Data, nullptr, {}, Fallback::None, nullptr},
        {"psx_ws_backdrop_x", 12, Kind::Forwarder, CALL(psx_ws_backdrop_x(a, b, c, d)), kFour,
         Fallback::Value, VALUE(static_cast<uint32_t>(static_cast<int16_t>(a)))},
        {"psx_ws_x_margin", 13, Kind::Forwarder, CALL(psx_ws_x_margin(a, b, c, d)), kFour, Fallback::Value,
         kZero},
        {"psx_ws_sprite_tag", 14, Kind::Forwarder, CALL(psx_ws_sprite_tag(a, b, c, d)), kFour,
         Fallback::Value, kZero},
        {"psx_ws_backdrop_value", 15, Kind::Forwarder, CALL(psx_ws_backdrop_value(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_native_bad_entry",
         16,
         Kind::Timed,
         CALL(psx_native_bad_entry(ctx, a, b)),
         {Ctx, A, B},
         Fallback::Value,
         kZero},
        {"psx_cyc_load_word",
         17,
         Kind::Timed,
         CALL(psx_cyc_load_word(ctx, a, b, c)),
         {Ctx, A, B, C},
         Fallback::ReadWord,
         nullptr},
        {"psx_cyc_load_half",
         18,
         Kind::Timed,
         CALL(psx_cyc_load_half(ctx, a, b, c)),
         {Ctx, A, B, C},
         Fallback::ReadHalf,
         nullptr},
        {"psx_cyc_load_byte",
         19,
         Kind::Timed,
         CALL(psx_cyc_load_byte(ctx, a, b, c)),
         {Ctx, A, B, C},
         Fallback::ReadByte,
         nullptr},
        {"psx_cyc_lwc2_read",
         20,
         Kind::Timed,
         CALL(psx_cyc_lwc2_read(ctx, a)),
         {Ctx, A},
         Fallback::ReadWord,
         nullptr},
        {"psx_icache_fetch",
         21,
         Kind::Timed,
         CALL(psx_icache_fetch(ctx, a)),
         {Ctx, A},
         Fallback::Value,
         kZero},
        {"psx_muldiv_set", 22, Kind::Timed, CALL(psx_muldiv_set(ctx, a)), {Ctx, A}, Fallback::Value, kZero},
        {"psx_muldiv_stall", 23, Kind::Timed, CALL(psx_muldiv_stall(ctx)), {Ctx}, Fallback::Value, kZero},
        {"psx_mult_latency_s", 24, Kind::Forwarder, CALL(psx_mult_latency_s(a, b, c, d)), kFour,
         Fallback::Value, kZero},
        {"psx_mult_latency_u", 25, Kind::Forwarder, CALL(psx_mult_latency_u(a, b, c, d)), kFour,
         Fallback::Value, kZero},
        {"psx_gte_stall", 26, Kind::Timed, CALL(psx_gte_stall(ctx)), {Ctx}, Fallback::Value, kZero},
        {"psx_gte_read", 27, Kind::Timed, CALL(psx_gte_read(ctx, a)), {Ctx, A}, Fallback::Value, kZero},
        {"psx_slice_block",
         28,
         Kind::Timed,
         CALL(psx_slice_block(ctx, a, b, c)),
         {Ctx, A, B, C},
         Fallback::Value,
         kZero},
        {"gte_read_data",
         29,
         Kind::TimedUntested,
         CALL(gte_read_data(ctx, a)),
         {Ctx, A},
         Fallback::None,
         nullptr},
        {"gte_read_ctrl",
         30,
         Kind::TimedUntested,
         CALL(gte_read_ctrl(ctx, a)),
         {Ctx, A},
         Fallback::None,
         nullptr},
        {"gte_write_data",
         31,
         Kind::TimedUntested,
         CALL(gte_write_data(ctx, a, b)),
         {Ctx, A, B},
         Fallback::None,
         nullptr},
        {"gte_write_ctrl",
         32,
         Kind::TimedUntested,
         CALL(gte_write_ctrl(ctx, a, b)),
         {Ctx, ByteA, B},
         Fallback::None,
         nullptr},
        {"psx_rfe_mark_escape",
         33,
         Kind::TimedUntested,
         CALL(psx_rfe_mark_escape()),
         {},
         Fallback::None,
         nullptr},
        {"psx_ws_player_x_bound", 34, Kind::Forwarder, CALL(psx_ws_player_x_bound(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"gte_precision_store_word", 35, Kind::Forwarder, CALL_VOID(gte_precision_store_word(a, b, c, d)),
         kFour, Fallback::Value, kZero, false},
        {"psx_ws_depth_bound", 36, Kind::Forwarder, CALL(psx_ws_depth_bound(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_ws_plane_nx", 37, Kind::Forwarder, CALL(psx_ws_plane_nx(a, b, c, d)), kFour, Fallback::Value,
         kA},
        {"psx_ws_xclip_bound", 38, Kind::Forwarder, CALL(psx_ws_xclip_bound(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_ws_cull_keep_result", 39, Kind::Forwarder, CALL(psx_ws_cull_keep_result(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_ws_aspect_cone_result", 40, Kind::Forwarder, CALL(psx_ws_aspect_cone_result(a, b, c, d)), kFour,
         Fallback::Value, VALUE(b)},
        {"psx_ws_angle_widen", 41, Kind::Forwarder, CALL(psx_ws_angle_widen(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_game_text_native_ok", 42, Kind::Forwarder, CALL(psx_game_text_native_ok(a, b, c, d)), kFour,
         Fallback::Value, kZero},
        {"pgxp_ops", 43, Kind::Data, nullptr, {}, Fallback::None, nullptr},
        {"psx_ws_screen_x_bound", 44, Kind::Forwarder, CALL(psx_ws_screen_x_bound(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"psx_mod_function_entry",
         45,
         Kind::Timed,
         CALL(psx_mod_function_entry(ctx, a)),
         {Ctx, A},
         Fallback::Value,
         kZero},
        {"last_store_pc", 46, Kind::Data, nullptr, {}, Fallback::None, nullptr},
        {"psx_ws_masked_reject", 47, Kind::Forwarder, CALL(psx_ws_masked_reject(a, b, c, d)), kFour,
         Fallback::Value, VALUE(a != 0 ? 1u : 0u)},
        {"psx_ws_nclip_branch", 48, Kind::Forwarder, CALL(psx_ws_nclip_branch(a, b, c, d)), kFour,
         Fallback::Value, VALUE(d)},
        {"psx_ws_cull_scale", 49, Kind::Forwarder, CALL(psx_ws_cull_scale(a, b, c, d)), kFour,
         Fallback::Value, kA},
        {"gte_nclip_exact_sign", 50, Kind::Forwarder, CALL(gte_nclip_exact_sign(a, b, c, d)), kFour,
         Fallback::Value, VALUE(0xFFFFFFFFu)},
        {"psx_mod_instruction",
         51,
         Kind::Timed,
         CALL(psx_mod_instruction(ctx, a, b)),
         {Ctx, A, B},
         Fallback::Value,
         kZero},
        {"psx_mod_memory_address",
         52,
         Kind::Timed,
         CALL(psx_mod_memory_address(ctx, a, b, d)),
         {Ctx, A, B, D},
         Fallback::Value,
         VALUE(d)},
        {"psx_mod_immediate_select", 53, Kind::Forwarder, CALL(psx_mod_immediate_select(a, b, c, d)), kFour,
         Fallback::Value, kZero},
        {"psx_mod_try_function_replacement",
         54,
         Kind::Timed,
         CALL(psx_mod_try_function_replacement(ctx, a)),
         {Ctx, A},
         Fallback::Value,
         kZero},
    };
    return table;
}

// The arguments every row is called with: a is word-aligned for the loads, negative, and its low half is
// negative too, so that every fallback rule gives a value of its own.
constexpr uint32_t kA_ = 0x80018004, kB_ = 0x22, kC_ = 0x33, kD_ = 0x80000044;
constexpr uint32_t kRa = 0x8010D070;
constexpr uint32_t kPending = 7;
// Four different bytes, each with its top bit set: a half read must give 0x0000AABB and a byte
// read 0x000000BB, so sign extension or a wrong byte order would change the result.
constexpr uint32_t kRamWord = 0x8899AABB;

std::vector<Row> rows_where(bool (*keep)(const Row &)) {
    std::vector<Row> kept;
    for (const Row &row : rows())
        if (keep(row)) kept.push_back(row);
    return kept;
}

std::string row_name(const ::testing::TestParamInfo<Row> &info) {
    return info.param.stub;
}

class SlotRow : public LayerTest, public ::testing::WithParamInterface<Row> {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The psx_dispatch_call row expects this register as its third argument, although the stub
        // is handed only ctx and a.
        ctx.gpr[31] = kRa;
        // The RAM uses the low 16 bits of the address, so the word lands at offset 0x8004, where
        // the load fallbacks find it.
        test_host::poke_word(kA_, kRamWord);
    }

    // Sets the counter immediately before the call, so that what reaches flush_cycles or stays in
    // the counter can be compared with kPending.
    uint32_t call_with_pending() {
        s_pending_cycles = kPending;
        return GetParam().call(&ctx, kA_, kB_, kC_, kD_);
    }

    // One comparison is enough because FlushTarget and Data rows never reach these suites, and the
    // kinds left beside Forwarder are both timed.
    bool timed() const { return GetParam().kind != Kind::Forwarder; }

    void expect_flush_first() {
        // Guards the [0] below. A failed ASSERT leaves only this helper, so the test that called
        // it carries on and needs its own size check before it indexes further.
        ASSERT_FALSE(test_host::calls().empty());
        EXPECT_EQ(test_host::calls()[0].who, test_host::kFlushCycles);
        // The log keeps raw 64-bit registers, and for a 32-bit parameter only the low half is
        // meaningful.
        EXPECT_EQ(static_cast<uint32_t>(test_host::calls()[0].args[0]), kPending);
        EXPECT_EQ(s_pending_cycles, 0u);
    }

    // Compares the logged registers with the row's list one by one. Registers beyond the list are
    // not looked at, as the callee has no such arguments.
    void expect_received(const Call &call) {
        const uint32_t inputs[] = {kA_, kB_, kC_, kD_};
        const std::vector<Arg> &passes = GetParam().passes;
        for (size_t i = 0; i < passes.size(); ++i) {
            SCOPED_TRACE("argument " + std::to_string(i));
            uint64_t got = call.args[i];
            switch (passes[i]) {
            case Ctx:
                EXPECT_EQ(got, reinterpret_cast<uint64_t>(&ctx));
                break;
            case Ra:
                EXPECT_EQ(static_cast<uint32_t>(got), kRa);
                break;
            case ByteA:
                // Only the low 8 bits are compared, 0x04 for kA_ = 0x80018004; the rest of the
                // register is not part of the check.
                EXPECT_EQ(static_cast<uint8_t>(got), static_cast<uint8_t>(kA_));
                break;
            default:
                EXPECT_EQ(static_cast<uint32_t>(got), inputs[passes[i] - A]);
                break;
            }
        }
    }
};

using SlotSet = SlotRow;
using SlotNull = SlotRow;

// Ties the table's index, its slot field and is_data_slot together. The other suites build on
// this, because they use row.slot as the recorder number too.
TEST(SlotTable, HasOneRowPerSlotInOrder) {
    ASSERT_EQ(rows().size(), static_cast<size_t>(test_host::kSlotCount));
    for (int slot = 0; slot < test_host::kSlotCount; ++slot) {
        EXPECT_EQ(rows()[slot].slot, slot);
        EXPECT_EQ(rows()[slot].kind == Kind::Data, test_host::is_data_slot(slot)) << rows()[slot].stub;
    }
}

// Expects exactly one call for a forwarder and two for a timed stub, the flush and then the slot,
// so a second flush or a stray memory access fails too.
TEST_P(SlotSet, SlotReceivesItsArgumentsAndItsResultIsReturned) {
    const Row &row = GetParam();
    uint32_t result = call_with_pending();
    const std::vector<Call> &log = test_host::calls();
    size_t at = 0;
    if (timed()) {
        expect_flush_first();
        at = 1;
    } else {
        EXPECT_EQ(s_pending_cycles, kPending) << "a forwarder must not flush";
    }
    ASSERT_EQ(log.size(), at + 1);
    EXPECT_EQ(log[at].who, row.slot);
    expect_received(log[at]);
    if (row.returns) {
        // The recorder answers 0xC0DE0000 plus its number, for example 0xC0DE0014 for slot 20, so
        // a result from the wrong slot is told apart.
        EXPECT_EQ(result, static_cast<uint32_t>(test_host::default_result(row.slot)));
    }
}

// Builds the expected caller list step by step: the flush for a timed stub, then the one call its
// fallback makes, if there is one. Value fallbacks must not reach the host beyond the flush.
TEST_P(SlotNull, FallbackIsGiven) {
    const Row &row = GetParam();
    clear_slot(row.slot);
    uint32_t result = call_with_pending();
    std::vector<int> expected;
    if (timed()) {
        expect_flush_first();
        expected.push_back(test_host::kFlushCycles);
    } else {
        EXPECT_EQ(s_pending_cycles, kPending) << "a forwarder must not flush";
    }
    uint32_t want = 0;
    switch (row.fallback) {
    case Fallback::Value:
        // For example, psx_ws_backdrop_x sign-extends the low half of a: 0x80018004 becomes
        // 0xFFFF8004.
        want = row.value(kA_, kB_, kD_);
        break;
    case Fallback::ReadWord:
        want = kRamWord;
        expected.push_back(test_host::kReadWord);
        break;
    case Fallback::ReadHalf:
        want = kRamWord & 0xFFFF;
        expected.push_back(test_host::kReadHalf);
        break;
    case Fallback::ReadByte:
        want = kRamWord & 0xFF;
        expected.push_back(test_host::kReadByte);
        break;
    case Fallback::CheckInterrupts:
        // Only the row's own slot was cleared, so slot 1 still has its recorder, which returns
        // 0xC0DE0001.
        want = static_cast<uint32_t>(test_host::default_result(1));
        expected.push_back(1);
        break;
    case Fallback::None:
        FAIL() << "row has no fallback";
    }
    EXPECT_EQ(callers(), expected);
    // True only if the fallback itself is expected to make a call. For a Value row the last entry
    // would be the flush, or the log would be empty and back() must not be read.
    if (expected.size() > (timed() ? 1u : 0u)) {
        const Call &fallback_call = test_host::calls().back();
        // The memory functions take the address as their first argument, without the context,
        // while psx_check_interrupts takes the context.
        EXPECT_EQ(fallback_call.args[0], row.fallback == Fallback::CheckInterrupts
                                             ? reinterpret_cast<uint64_t>(&ctx)
                                             : uint64_t{kA_});
    }
    if (row.returns) {
        EXPECT_EQ(result, want);
    }
}

// Runs the 49 rows that have a stub, leaving out the five data slots and flush_cycles.
INSTANTIATE_TEST_SUITE_P(Stubs, SlotSet,
                         ::testing::ValuesIn(rows_where([](const Row &r) { return r.call != nullptr; })),
                         row_name);
// Runs 39 rows: the 49 above less the ten TimedUntested ones, which have no fallback.
INSTANTIATE_TEST_SUITE_P(NullableStubs, SlotNull, ::testing::ValuesIn(rows_where([](const Row &r) {
                             return r.call && r.fallback != Fallback::None;
                         })),
                         row_name);

} // namespace
