// The program list that the build writes and the comparison reads back.
#include "program_set.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oracle {
namespace {

// Checks the layout through two seeds at a stride of 1024: the second entry is 0x80100000 + 0x400
// = 0x80100400 and the image is 2 * 1024 = 2048 bytes, since the last program is padded to a full
// stride too.
TEST(ProgramSet, OneProgramPerStrideWithZeroWordsBetween) {
    const uint64_t seeds[] = {5, 6};
    const ProgramSet set = generate_program_set(seeds, 0x80100000, 1024);
    ASSERT_EQ(set.programs.size(), 2u);
    EXPECT_EQ(set.programs[0].entry, 0x80100000u);
    EXPECT_EQ(set.programs[1].entry, 0x80100400u);
    EXPECT_EQ(set.programs[1].seed, 6u);
    ASSERT_EQ(set.image.size(), 2048u);
    // Generating seed 5 alone at the same base must give the same words, which tells where the
    // first program ends in the image.
    const std::vector<uint32_t> first = generate_program(5, 0x80100000).words;
    const size_t used = 4 * first.size();
    // The last word is put together from its lowest byte up, so this pins the image to
    // little-endian order.
    EXPECT_EQ(set.image[used - 4] | set.image[used - 3] << 8 | set.image[used - 2] << 16 |
                  static_cast<uint32_t>(set.image[used - 1]) << 24,
              first.back());
    for (size_t i = used; i < 1024; ++i)
        ASSERT_EQ(set.image[i], 0) << "byte " << i;
}

TEST(ProgramSet, AProgramLongerThanItsStrideIsRefused) {
    const uint64_t seeds[] = {5};
    EXPECT_THROW(generate_program_set(seeds, 0x80100000, 64), std::length_error);
}

// The second record takes the largest 64-bit seed, so a parser that narrowed it would fail here.
TEST(ProgramSet, ListSurvivesItsTextForm) {
    const ProgramRecord programs[] = {{0x80100000, 1, 4}, {0x8010D0C4, 18446744073709551615ull, 30}};
    EXPECT_EQ(format_program_list(programs), "0x80100000 1 4\n0x8010D0C4 18446744073709551615 30\n");
    EXPECT_EQ(parse_program_list(format_program_list(programs)),
              std::vector<ProgramRecord>(programs, programs + 2));
}

TEST(ProgramSet, BadListLinesNameTheirLine) {
    const char *bad[] = {
        "80100000 1 4",         // no 0x
        "0x80100000 1",         // no base register
        "0x80100000 1 31",      // ra cannot be the base
        "0x80100000 x 4",       // seed not a number
        "0x80100000 1 4 extra", // trailing field
    };
    for (const char *line : bad) {
        try {
            // A good line and a blank one come first, so the bad line is number 3 only if blank
            // lines are skipped yet still counted.
            parse_program_list(std::string("0x80100000 1 4\n\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace oracle
