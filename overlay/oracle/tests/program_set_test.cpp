// The program list that the build writes and the comparison reads back.
#include "program_set.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oracle {
namespace {

TEST(ProgramSet, ProgramsAbutFromTheLoadBase) {
    const uint64_t seeds[] = {5, 6, 7};
    const ProgramSet set = generate_program_set(seeds, 0x80100000);
    ASSERT_EQ(set.programs.size(), 3u);
    EXPECT_EQ(set.programs[0].entry, 0x80100000u);
    EXPECT_EQ(set.programs[1].entry, 0x80100000u + 4 * generate_program(5, 0x80100000).words.size());
    EXPECT_EQ(set.programs[2].seed, 7u);
    EXPECT_EQ(set.image.size(), set.programs[2].entry - 0x80100000u + 4 * generate_program(7, set.programs[2].entry).words.size());
}

TEST(ProgramSet, ListSurvivesItsTextForm) {
    const ProgramRecord programs[] = {{0x80100000, 1, 4}, {0x8010D0C4, 18446744073709551615ull, 30}};
    EXPECT_EQ(format_program_list(programs), "0x80100000 1 4\n0x8010D0C4 18446744073709551615 30\n");
    EXPECT_EQ(parse_program_list(format_program_list(programs)), std::vector<ProgramRecord>(programs, programs + 2));
}

TEST(ProgramSet, BadListLinesNameTheirLine) {
    const char *bad[] = {
        "80100000 1 4",          // no 0x
        "0x80100000 1",          // no base register
        "0x80100000 1 31",       // ra cannot be the base
        "0x80100000 x 4",        // seed not a number
        "0x80100000 1 4 extra",  // trailing field
    };
    for (const char *line : bad) {
        try {
            parse_program_list(std::string("0x80100000 1 4\n\n") + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error &e) {
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace oracle
