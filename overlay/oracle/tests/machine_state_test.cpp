// The comparison report names every differing register and data word.
#include "machine_state.h"

#include "oracle_layout.h"

#include <gtest/gtest.h>

namespace oracle {
namespace {

TEST(MachineState, InitialStateHoldsTheFixedRegisters) {
    const MachineState state = initial_state(3, 16);
    EXPECT_EQ(state.gpr[0], 0u);
    // The 16 passed above is the base register, so that register has to hold the data pointer.
    EXPECT_EQ(state.gpr[16], data_pointer);
    EXPECT_EQ(state.gpr[31], return_address);
    EXPECT_EQ(state.data.size(), data_size);
}

TEST(MachineState, DifferencesNameRegistersHiLoAndDataWords) {
    const MachineState expected = initial_state(3, 16);
    EXPECT_TRUE(describe_differences(expected, expected).empty());

    MachineState actual = expected;
    actual.gpr[5] ^= 1;
    actual.lo ^= 0x80000000;
    // XOR with a nonzero value changes the byte whatever the seed put there. One byte in each of
    // the first four words makes four differing words.
    for (uint32_t word = 0; word < 4; ++word)
        actual.data[4 * word + 1] ^= 0xFF;
    const auto lines = describe_differences(expected, actual, 2);
    // One register, LO, the two words the limit allows and the summary of the other two make five;
    // the assertion stops the test before the indexing below could overrun.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("r5: unicorn ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("lo: unicorn ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("word at 0x80180000: ")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("word at 0x80180004: ")) << lines[3];
    EXPECT_EQ(lines[4], "2 more data words differ");
}

} // namespace
} // namespace oracle
