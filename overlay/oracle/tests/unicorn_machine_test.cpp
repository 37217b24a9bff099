// The Unicorn side set up as the oracle needs it: kseg0 addresses reach the
// RAM we load, the run stops at the caller's return address after the delay
// slot, and a function that never returns is reported.
#include "oracle_layout.h"
#include "psx_common/mips_encoding.h"
#include "unicorn_machine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace oracle {
namespace {

using namespace psx::mips;

MachineState zero_state() {
    MachineState state;
    state.gpr[31] = return_address;
    state.data.assign(data_size, 0);
    return state;
}

MachineState run_words(const std::vector<uint32_t> &words, MachineState start, uint64_t limit = 1000) {
    UnicornMachine machine;
    machine.load_code(code_base, image_of(words));
    return machine.run(code_base, start, limit);
}

TEST(UnicornMachine, Kseg0AddressesReachTheLoadedRamAndTheDataArea) {
    MachineState start = zero_state();
    start.gpr[t1] = 0xCAFEF00D;
    start.data[0x20] = 0x5A;
    const MachineState end = run_words(
        {
            i_type(op_lui, 0, t0, data_begin >> 16),
            i_type(op_sw, t0, t1, 0x10),  // store into the data area
            i_type(op_lbu, t0, v1, 0x20), // a byte the start state holds
            i_type(op_lui, 0, v0, code_base >> 16),
            i_type(op_lw, v0, v0, 0), // the program's own first word
            jr(ra),
            nop,
        },
        start);
    EXPECT_EQ(end.data[0x10], 0x0D);
    EXPECT_EQ(end.data[0x13], 0xCA);
    EXPECT_EQ(end.gpr[v1], 0x5Au);
    EXPECT_EQ(end.gpr[v0], i_type(op_lui, 0, t0, data_begin >> 16));
}

TEST(UnicornMachine, StopsAtTheReturnAddressAfterTheDelaySlot) {
    MachineState start = zero_state();
    start.gpr[v0] = 41;
    start.hi = 7;
    start.lo = 9;
    const MachineState end = run_words({jr(ra), i_type(op_addiu, v0, v0, 1)}, start);
    EXPECT_EQ(end.gpr[v0], 42u);
    EXPECT_EQ(end.gpr[31], return_address);
    EXPECT_EQ(end.hi, 7u);
    EXPECT_EQ(end.lo, 9u);
}

// Code is mapped without write and data without execute, so neither can hide
// a program that strays from its area.
TEST(UnicornMachine, CodeIsNotWritableAndDataNotExecutable) {
    MachineState start = zero_state();
    EXPECT_THROW(
        run_words({i_type(op_lui, 0, t0, code_base >> 16), i_type(op_sw, t0, t0, 0x40), jr(ra), nop},
                  start),
        std::runtime_error);
    start.gpr[t0] = data_begin;
    EXPECT_THROW(run_words({jr(t0), nop}, start), std::runtime_error);
}

TEST(UnicornMachine, AFunctionThatNeverReturnsIsReported) {
    // beq zero, zero, -1: a branch to itself.
    EXPECT_THROW(run_words({i_type(op_beq, 0, 0, 0xFFFF), nop, jr(ra), nop}, zero_state()),
                 std::runtime_error);
}

} // namespace
} // namespace oracle
