// Flat RAM: mirrors, scratchpad, byte order and the edges of each region.
#include <gtest/gtest.h>

#include "psx_host/ram.h"

namespace psx_host {
namespace {

// Exercises reads and writes by address and width on a fresh Ram for each test. Main RAM is 2 MB
// seen at 0x00000000, 0x80000000 and 0xA0000000; the scratchpad is a separate 1 KB at 0x1F800000.
// A write reports success as a bool and a read gives an empty optional when the access does not
// fit inside one region.
TEST(Ram, MainRamIsOneStoreSeenThroughThreeMirrors) {
    Ram ram;
    ASSERT_TRUE(ram.write(0x80012340, 4, 0xCAFEF00D));
    EXPECT_EQ(ram.read(0x00012340, 4), 0xCAFEF00Du);
    EXPECT_EQ(ram.read(0xA0012340, 4), 0xCAFEF00Du);
    ASSERT_TRUE(ram.write(0xA01FFFFC, 4, 0x11223344));
    EXPECT_EQ(ram.read(0x801FFFFC, 4), 0x11223344u);
}

TEST(Ram, LittleEndianAtEveryWidthAndAlignment) {
    Ram ram;
    ASSERT_TRUE(ram.write(0x80000100, 4, 0x44332211));
    EXPECT_EQ(ram.read(0x80000100, 1), 0x11u);
    EXPECT_EQ(ram.read(0x80000103, 1), 0x44u);
    EXPECT_EQ(ram.read(0x80000102, 2), 0x4433u);
    // The bytes in memory are 11 22 33 44, so the unaligned read at +1 takes 22 33 and gives
    // 0x3322.
    EXPECT_EQ(ram.read(0x80000101, 2), 0x3322u);
    ASSERT_TRUE(ram.write(0x80000101, 2, 0xBEEF));
    EXPECT_EQ(ram.read(0x80000100, 4), 0x44BEEF11u);
    EXPECT_EQ(ram.read_bytes(0x80000100, 4), (std::vector<std::uint8_t>{0x11, 0xEF, 0xBE, 0x44}));
}

TEST(Ram, ScratchpadIsSeparateFromMainRam) {
    Ram ram;
    ASSERT_TRUE(ram.write(0x1F800000, 4, 0x12345678));
    ASSERT_TRUE(ram.write(0x1F8003FC, 4, 0x9ABCDEF0));
    EXPECT_EQ(ram.read(0x1F800000, 4), 0x12345678u);
    EXPECT_EQ(ram.read(0x1F8003FC, 4), 0x9ABCDEF0u);
    // With the upper address bits masked off, the two scratchpad writes would land at 0 and 0x3FC
    // of main RAM. Both must still hold the zero a new Ram starts with.
    EXPECT_EQ(ram.read(0x00000000, 4), 0u);
    EXPECT_EQ(ram.read(0x800003FC, 4), 0u);
}

TEST(Ram, AccessesOutsideEveryRegionFailWithoutEffect) {
    struct Case {
        std::uint32_t address;
        unsigned width;
    };
    // The end of an access needs care: 0xFFFFFFFE + 4 is 2 in 32 bits, which would look like low
    // main RAM.
    const Case cases[] = {
        {0x00200000, 1},                  // just past main RAM
        {0x801FFFFE, 4},                  // straddles the end of main RAM
        {0x801FFFFF, 2}, {0x1F7FFFFF, 1}, // just below the scratchpad
        {0x1F8003FD, 4},                  // straddles its end
        {0x1F800400, 1}, {0x9F800000, 4}, // the scratchpad is seen at 0x1F800000 only
        {0xC0000000, 4}, {0xFFFFFFFE, 4}, // would wrap around
    };
    Ram ram;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " width " << c.width);
        EXPECT_FALSE(ram.write(c.address, c.width, 0xFFFFFFFF));
        EXPECT_EQ(ram.read(c.address, c.width), std::nullopt);
    }
    // Two bytes of the refused write at 0x801FFFFE lie inside main RAM; a write that stopped
    // halfway would have left 0xFF in them.
    EXPECT_EQ(ram.read(0x801FFFFC, 4), 0u);
    EXPECT_EQ(ram.read(0x1F8003FC, 4), 0u);
    EXPECT_FALSE(ram.write_bytes(0x801FFFFF, std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(ram.read(0x801FFFFF, 1), 0u);
}

} // namespace
} // namespace psx_host
