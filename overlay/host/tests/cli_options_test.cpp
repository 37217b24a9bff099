// The command line of psx_host_run: what each option sets, and the mistakes
// it must refuse with a message naming the argument.
#include <gtest/gtest.h>

#include "cli_options.h"

namespace psx_host {
namespace {

// The temporary vector lives until the call returns. The views inside it point at the tests'
// string literals, which outlive the parsed options.
CliOptions parse(std::initializer_list<std::string_view> arguments) {
    return parse_cli_options(std::vector<std::string_view>(arguments));
}

// The module name stands between two options, so its position must not matter. Since --reg is
// given twice, both values must be kept in command-line order: 31 first, then 4.
TEST(CliOptions, EveryOptionReachesItsField) {
    const CliOptions options =
        parse({"--base", "0x8010D000", "ovl.dll", "--end", "0x8010E000", "--entry", "func_8010D048", "--reg",
               "31=0x80030000", "--reg", "4=7", "--word", "0x80010000=0xDEADBEEF", "--stop", "0x80026BE8",
               "--steps", "50", "--null", "check_interrupts_at"});
    EXPECT_EQ(options.module, "ovl.dll");
    EXPECT_EQ(options.base, 0x8010D000u);
    EXPECT_EQ(options.end, 0x8010E000u);
    EXPECT_EQ(options.entry, "func_8010D048");
    ASSERT_EQ(options.registers.size(), 2u);
    EXPECT_EQ(options.registers[0].index, 31u);
    EXPECT_EQ(options.registers[0].value, 0x80030000u);
    EXPECT_EQ(options.registers[1].index, 4u);
    EXPECT_EQ(options.registers[1].value, 7u);
    ASSERT_EQ(options.words.size(), 1u);
    EXPECT_EQ(options.words[0].address, 0x80010000u);
    EXPECT_EQ(options.words[0].value, 0xDEADBEEFu);
    EXPECT_EQ(options.stop, 0x80026BE8u);
    EXPECT_EQ(options.steps, 50u);
    EXPECT_EQ(options.null_slots, std::vector<Slot>{Slot::check_interrupts_at});
}

// An option left out stays an empty optional, distinct from an address of 0. Only steps has a
// number as its default.
TEST(CliOptions, OnlyTheModuleIsRequired) {
    const CliOptions options = parse({"ovl.dll"});
    EXPECT_EQ(options.base, std::nullopt);
    EXPECT_EQ(options.entry, std::nullopt);
    EXPECT_EQ(options.stop, std::nullopt);
    EXPECT_EQ(options.steps, 10000u);
}

// Each case pairs a command line with a piece of text the message must contain, so the rest of the
// wording is free to change. Register 32 is one past the last valid index, 31.
TEST(CliOptions, MistakesAreRefusedNamingTheArgument) {
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{}, "no module"},
        {{"a.dll", "b.dll"}, "b.dll"},
        {{"a.dll", "--base"}, "--base"},
        {{"a.dll", "--base", "80100000x"}, "80100000x"},
        {{"a.dll", "--reg", "32=1"}, "32"},
        {{"a.dll", "--reg", "4"}, "X=VALUE"},
        {{"a.dll", "--word", "0x80000000=zz"}, "zz"},
        {{"a.dll", "--null", "no_such_slot"}, "no_such_slot"},
        {{"a.dll", "--verbose", "1"}, "--verbose"},
    };
    for (const auto &[arguments, told] : cases) {
        try {
            parse_cli_options(arguments);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted, expected a complaint about " << told;
        } catch (const CliError &error) {
            EXPECT_NE(std::string(error.what()).find(told), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace psx_host
