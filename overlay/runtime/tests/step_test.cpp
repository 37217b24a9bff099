// The instruction step (credit or charge, clearing the named credits, committing the pending load) in
// both of its forms, and the general charging helpers.
#include "layer_fixture.h"

#include <string>
#include <utility>

namespace {

using test_host::kFlushCycles;

// The inline form with the mask as a compile-time constant, as translated code expands it.
template <uint32_t Mask> void step_constant(psx_cpu_context *ctx) {
    psx_cyc_step_inline<Mask>(ctx);
}

// Expands to two neighbouring initialisers, mask and constant_step, so both forms of the step get
// the same mask. It relies on those members standing next to each other in StepCase.
#define MASK(m) m, &step_constant<m>

// A pending_reg of 32 stands for no load pending, and entry 32 of the credits is the spare one.
// Bit n of mask names register n.
struct StepCase {
    const char *what;
    std::vector<std::pair<int, uint8_t>> credits_before; // (entry, credit)
    uint8_t credit_slot, pending_reg, pending_credit;
    uint32_t pending_cycles;
    bool flush_set;
    uint32_t mask;
    void (*constant_step)(psx_cpu_context *);
    // expected
    std::vector<std::pair<int, uint8_t>> credits_after; // entries that must hold these credits
    uint8_t credit_slot_after, last_load_after;
    uint32_t cycles_after;
    std::vector<uint32_t> flushed;
};

// The rows pin down an order: use up a credit at credit_slot or charge a cycle, clear the credits
// named by the mask, then commit the pending load. ConsumesThenClears spends entry 5 before bit 5
// clears it, so the counter stays 10; NextInstructionKeepsNewCredit shows bit 5 sparing the credit
// of 2 committed in the same step. Bit 0 clears nothing, a commit ORs the register into
// credit_slot (4 | 3 = 7), and a full counter ends at 1 because it is emptied before the cycle is
// added.
const StepCase kSteps[] = {
    {"ConsumesCredit", {{3, 3}}, 3, 32, 0, 41, true, MASK(1u), {{3, 2}}, 3, 32, 41, {}},
    {"ChargesWithoutCredit", {}, 0, 32, 0, 41, true, MASK(1u), {}, 0, 32, 42, {}},
    {"OverflowFlushesFirst", {}, 0, 32, 0, 0xFFFFFFFF, true, MASK(1u), {}, 0, 32, 1, {0xFFFFFFFF}},
    {"OverflowWithoutFlushSlot", {}, 0, 32, 0, 0xFFFFFFFF, false, MASK(1u), {}, 0, 32, 1, {}},
    {"MaskOneClearsNothing", {{0, 4}, {1, 4}}, 2, 32, 0, 0, true, MASK(1u), {{0, 4}, {1, 4}}, 2, 32, 1, {}},
    {"ClearsNamedRegisters",
     {{2, 4}, {3, 4}, {31, 4}},
     0,
     32,
     0,
     0,
     true,
     MASK(0x80000004u),
     {{2, 0}, {3, 4}, {31, 0}},
     0,
     32,
     1,
     {}},
    {"ClearsOneRegister", {{7, 4}, {8, 4}}, 0, 32, 0, 0, true, MASK(0x80u), {{7, 0}, {8, 4}}, 0, 32, 1, {}},
    {"CommitsPendingLoad", {}, 0, 5, 2, 0, true, MASK(0u), {{5, 2}}, 5, 5, 1, {}},
    {"ChargesWithTheSlotBeforeItsCommit", {{5, 3}}, 0, 5, 2, 10, true, MASK(0u), {{5, 2}}, 5, 5, 11, {}},
    {"CommitOrsIntoCreditSlot", {}, 4, 3, 1, 0, true, MASK(0u), {{3, 1}}, 7, 3, 1, {}},
    {"NextInstructionKeepsNewCredit", {}, 0, 5, 2, 0, true, MASK(0x20u), {{5, 2}}, 5, 5, 1, {}},
    {"ConsumesThenClears", {{5, 3}}, 5, 32, 0, 10, true, MASK(0x20u), {{5, 0}}, 5, 32, 10, {}},
    {"NothingPendingFillsSpare", {}, 6, 32, 9, 0, true, MASK(0u), {{32, 9}}, 6, 32, 1, {}},
};

enum class Form { OutOfLine, InlineConstant };

class Step : public LayerTest, public ::testing::WithParamInterface<std::tuple<StepCase, Form>> {};

TEST_P(Step, MatchesTheCase) {
    const auto &[sc, form] = GetParam();
    if (!sc.flush_set) clear_slot(kFlushCycles);
    for (auto [entry, credit] : sc.credits_before)
        ctx.delay_credit[entry] = credit;
    ctx.credit_slot = sc.credit_slot;
    ctx.pending_load_reg = sc.pending_reg;
    ctx.pending_load_credit = sc.pending_credit;
    s_pending_cycles = sc.pending_cycles;

    if (form == Form::OutOfLine)
        psx_cyc_step(&ctx, sc.mask);
    else
        sc.constant_step(&ctx);

    // Only the listed entries are compared; a change to another credit goes unnoticed here.
    for (auto [entry, credit] : sc.credits_after)
        EXPECT_EQ(ctx.delay_credit[entry], credit) << "credit " << entry;
    EXPECT_EQ(ctx.credit_slot, sc.credit_slot_after);
    EXPECT_EQ(ctx.last_load_reg, sc.last_load_after);
    EXPECT_EQ(ctx.pending_load_reg, 32);
    EXPECT_EQ(ctx.pending_load_credit, sc.pending_credit) << "modules never write the pending credit";
    EXPECT_EQ(s_pending_cycles, sc.cycles_after);
    // Takes every logged call as a flush, so a call to some other recorder would add an entry and
    // fail the comparison.
    std::vector<uint32_t> flushed;
    for (const test_host::Call &call : test_host::calls())
        flushed.push_back(static_cast<uint32_t>(call.args[0]));
    EXPECT_EQ(flushed, sc.flushed);
}

INSTANTIATE_TEST_SUITE_P(Cases, Step,
                         ::testing::Combine(::testing::ValuesIn(kSteps),
                                            ::testing::Values(Form::OutOfLine, Form::InlineConstant)),
                         [](const auto &info) {
                             // Both forms run every case, so the suffix is needed to keep the test
                             // names unique.
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) == Form::OutOfLine ? "_OutOfLine" : "_Inline");
                         });

// A run of three steps taken together must leave the load-delay bytes, the counter and the host's calls as
// the three steps one after another do, whether it folds them or has the layer take them one by one; when
// each step must stand at its instruction it changes nothing.
constexpr uint32_t kRunMasks[] = {0x20u, 0x80000004u, 0x1u};

// together is both the expected return value and the choice of what to compare with: the three
// single steps when true, the untouched start state when false.
struct RunCase {
    const char *what;
    std::vector<std::pair<int, uint8_t>> credits; // (entry, credit)
    uint8_t credit_slot, pending_reg, pending_credit;
    uint32_t pending_cycles;
    bool pgxp_table;
    bool together;
};

// Three steps add at most 3 cycles: from 0xFFFFFFFC they reach 0xFFFFFFFF and can be taken
// together, from 0xFFFFFFFD they could wrap and are refused. Credits do not rule a run out:
// ConsumesTheCommittedCredit charges the first step, commits credit 2 for register 3 and pays the
// other two steps from it, so the counter ends at 1.
const RunCase kRuns[] = {
    {"ClearsTheNamedCreditsAndFillsTheSpare", {{5, 4}, {2, 3}, {31, 1}, {7, 6}}, 0, 32, 9, 41, false, true},
    {"UpToTheLastCountBeforeACarry", {}, 0, 32, 0, 0xFFFFFFFC, false, true},
    {"CommitsAPendingLoad", {{5, 1}}, 0, 5, 2, 0, false, true},
    {"ConsumesTheCreditAtTheSlot", {{3, 2}}, 3, 32, 0, 0, false, true},
    {"ConsumesTheCommittedCredit", {}, 0, 3, 2, 0, false, true},
    {"ConsumesTheSpareEntry", {}, 32, 32, 2, 0, false, true},
    {"NotWhenTheCounterCouldCarry", {}, 0, 32, 0, 0xFFFFFFFD, false, false},
    {"NotWithAPgxpTable", {}, 0, 32, 0, 0, true, false},
};

// The defaulted comparison covers every member. callers holds who was called and in what order,
// not the arguments.
struct LoadDelayState {
    std::vector<uint8_t> credits;
    uint8_t credit_slot, last_load_reg, pending_load_reg, pending_load_credit;
    uint32_t pending_cycles;
    std::vector<int> callers;
    bool operator==(const LoadDelayState &) const = default;
};

class RunOfSteps : public LayerTest, public ::testing::WithParamInterface<RunCase> {
  protected:
    // Builds the same start state each time, so the single steps and the combined run can be
    // compared. The context is made anew because the first run has changed it.
    void start(const RunCase &rc) {
        ctx = test_host::make_context();
        for (auto [entry, credit] : rc.credits)
            ctx.delay_credit[entry] = credit;
        ctx.credit_slot = rc.credit_slot;
        ctx.pending_load_reg = rc.pending_reg;
        ctx.pending_load_credit = rc.pending_credit;
        s_pending_cycles = rc.pending_cycles;
        // Clears only the log, so that the next state() lists the calls of one run alone.
        test_host::calls().clear();
    }
    LoadDelayState state() const {
        return {{std::begin(ctx.delay_credit), std::end(ctx.delay_credit)},
                ctx.credit_slot,
                ctx.last_load_reg,
                ctx.pending_load_reg,
                ctx.pending_load_credit,
                s_pending_cycles,
                callers()};
    }
    // A member, because the table keeps a pointer to it while the test runs.
    psx_pgxp_ops ops = test_host::recording_pgxp_ops();
};

TEST_P(RunOfSteps, MatchesTheStepsOneByOne) {
    const RunCase &rc = GetParam();
    if (rc.pgxp_table) {
        table.pgxp_ops = &ops;
        install();
    }
    start(rc);
    // Kept for the refused runs, which must leave credits, counter and log exactly as start() set
    // them.
    const LoadDelayState before = state();
    for (uint32_t mask : kRunMasks)
        psx_cyc_step(&ctx, mask);
    const LoadDelayState one_by_one = state();

    start(rc);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // of the template list.
    ASSERT_EQ((psx_run_steps_inline<kRunMasks[0], kRunMasks[1], kRunMasks[2]>(&ctx)), rc.together);
    EXPECT_EQ(state(), rc.together ? one_by_one : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunOfSteps, ::testing::ValuesIn(kRuns),
                         [](const auto &info) { return std::string(info.param.what); });

// On overflow the step adds its cycle to what the counter holds after the host's callback.
TEST_F(LayerTest, StepOverflowAddsToWhatTheHostLeft) {
    // The counter is already 0 when the callback runs, so its charge of 5 fits without another
    // flush, and the step then adds 1 to reach 6.
    test_host::on_call(kFlushCycles, [](const test_host::Call &) { psx_cpu_charge(5); });
    s_pending_cycles = 0xFFFFFFFF;
    psx_cyc_step(&ctx, 0);
    EXPECT_EQ(s_pending_cycles, 6u);
}

struct ChargeCase {
    const char *what;
    uint32_t pending, cycles;
    bool flush_set;
    uint32_t host_charges; // what the host charges from inside flush_cycles
    uint32_t expected;
    std::vector<uint32_t> flushed;
};

const ChargeCase kCharges[] = {
    {"FitsWithoutCall", 10, 5, true, 0, 15, {}},
    {"OverflowFlushesOldCount", 1, 0xFFFFFFFF, true, 0, 0xFFFFFFFF, {1}},
    {"ExactFitDoesNotFlush", 1, 0xFFFFFFFE, true, 0, 0xFFFFFFFF, {}},
    {"OverflowWithoutFlushSlot", 2, 0xFFFFFFFF, false, 0, 0xFFFFFFFF, {}},
    {"NoSecondCarryTest", 5, 0xFFFFFFFE, true, 3, 1, {5}},
};

using ChargeFn = void (*)(uint32_t);

class Charge : public LayerTest, public ::testing::WithParamInterface<std::tuple<ChargeCase, ChargeFn>> {};

TEST_P(Charge, MatchesTheCase) {
    const auto &[cc, charge] = GetParam();
    if (!cc.flush_set) clear_slot(kFlushCycles);
    // A plain copy, so the callback holds the number itself and not a reference into the test
    // parameter.
    uint32_t host_charges = cc.host_charges;
    test_host::on_call(kFlushCycles,
                       [host_charges](const test_host::Call &) { s_pending_cycles += host_charges; });
    s_pending_cycles = cc.pending;
    charge(cc.cycles);
    EXPECT_EQ(s_pending_cycles, cc.expected);
    std::vector<uint32_t> flushed;
    for (const test_host::Call &call : test_host::calls())
        flushed.push_back(static_cast<uint32_t>(call.args[0]));
    EXPECT_EQ(flushed, cc.flushed);
}

// Every case runs through both functions, which must therefore agree on when to flush and what to
// leave.
INSTANTIATE_TEST_SUITE_P(Cases, Charge,
                         ::testing::Combine(::testing::ValuesIn(kCharges),
                                            ::testing::Values(&psx_cpu_charge, &psx_advance_cycles)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) == &psx_cpu_charge ? "_cpu_charge"
                                                                                : "_advance_cycles");
                         });

} // namespace
