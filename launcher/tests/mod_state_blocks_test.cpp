// Blocks of the mod state file, the sharp-font flag and the kept lines.
#include <gtest/gtest.h>

#include "core/mod_state/mod_state_blocks.h"

namespace {

// The launcher's configuration as it writes it, after a version line.
const std::string kLauncherState = "format_version = 2\n"
                                   "\n"
                                   "[[package]]\n"
                                   "id = \"psx.enhancement.hd-textures\"\n"
                                   "\n"
                                   "[[feature]]\n"
                                   "package_id = \"psx.enhancement.hd-textures\"\n"
                                   "id = \"hd-textures\"\n"
                                   "enabled = true\n"
                                   "[feature.values]\n"
                                   "dump = \"true\"\n"
                                   "replacements = \"true\"\n"
                                   "[feature.resources]\n"
                                   "pack = \"C:/Jogos Léo/mods/hd-pack/sharp-font\"\n";

// Block 0 holds the lines before the first header and exists even for an empty file. Code that
// looks at block 0 therefore needs no check for an empty list.
TEST(StateBlocks, SplitAtLinesThatBeginWithTwoBrackets) {
    using Blocks = std::vector<StateBlock>;
    EXPECT_EQ(SplitStateBlocks(""), Blocks{StateBlock{}});
    // A file that opens with a header still gets an empty block 0 in front, so headers start at
    // index 1.
    EXPECT_EQ(SplitStateBlocks("[[package]]\nid = 1\n"), (Blocks{{}, {"[[package]]", "id = 1"}}));
    // The indented header and the single-bracket line stay in block 0, because a new block needs
    // "[[" at the very start of a line. One CR is stripped per line end, so "b\r\r\n" keeps one,
    // and the last line counts without a newline.
    EXPECT_EQ(SplitStateBlocks("a\r\n  [[feature]]\n[x]\n[[feature]]\r\nb\r\r\nc"),
              (Blocks{{"a", "  [[feature]]", "[x]"}, {"[[feature]]", "b\r", "c"}}));
    // Two newlines end two empty lines; no third line is made of the nothing after the last one.
    EXPECT_EQ(SplitStateBlocks("\n\n"), (Blocks{{"", ""}}));
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// letters, digits and underscores.
struct FlagCase {
    const char *name;
    std::string file;
    bool flag;
};

// GoogleTest finds this overload by argument lookup and prints the short name instead of the
// struct's bytes.
void PrintTo(const FlagCase &c, std::ostream *out) {
    *out << c.name;
}

class SharpFontFlagCases : public testing::TestWithParam<FlagCase> {};

// The text goes through SplitStateBlocks first, as the flag is decided on blocks and not on raw
// text.
TEST_P(SharpFontFlagCases, FirstQualifyingBlockDecides) {
    EXPECT_EQ(SharpFontFlag(SplitStateBlocks(GetParam().file)), GetParam().flag);
}

// Changes the first occurrence alone. The searched text must be present: otherwise find gives npos
// and replace throws std::out_of_range, so a case cannot silently run on unchanged text.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

std::string WithCrLf(std::string_view lf) {
    std::string out;
    for (char c : lf)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Has the package id and the pack but no "enabled" line, so on its own it decides nothing.
const std::string kFeatureNoEnabled = "[[feature]]\n"
                                      "package_id = \"psx.enhancement.hd-textures\"\n"
                                      "pack = \"C:/x/mods/hd-pack/sharp-font\"\n";

// The cases change one thing at a time in a file whose flag is true. "enabled_word" shows that a
// value merely containing "true" counts, while "indented_pack" shows that the pack key must start
// its line.
INSTANTIATE_TEST_SUITE_P(
    Files, SharpFontFlagCases,
    testing::Values(
        FlagCase{"empty", "", false}, FlagCase{"launcher", kLauncherState, true},
        FlagCase{"crlf", WithCrLf(kLauncherState), true},
        FlagCase{"disabled", Replace(kLauncherState, "enabled = true", "enabled = false"), false},
        FlagCase{"enabled_word", Replace(kLauncherState, "enabled = true", "enabled=\"yes, true\""), true},
        FlagCase{"indented_pack", Replace(kLauncherState, "pack =", "  pack ="), false},
        FlagCase{"foreign_pack", Replace(kLauncherState, "/hd-pack/sharp-font", "/packs/mine"), false},
        FlagCase{"first_enabled_line_counts",
                 Replace(kLauncherState, "enabled = true\n", "enabled = false\nenabled = true\n"), false},
        // A block lacking an "enabled" line is passed over; a later one can decide.
        FlagCase{"later_block", kFeatureNoEnabled + kLauncherState, true},
        FlagCase{"no_enabled_anywhere", kFeatureNoEnabled, false},
        // Without the package id the block does not count.
        FlagCase{"no_package", "[[feature]]\nenabled = true\npack = \"C:/x/mods/hd-pack/sharp-font\"\n",
                 false},
        // Block 0 counts too.
        FlagCase{"block0",
                 "package_id = \"psx.enhancement.hd-textures\"\nenabled = true\n"
                 "pack = \"/hd-pack/sharp-font\"\n",
                 true}),
    [](const testing::TestParamInfo<FlagCase> &info) { return std::string(info.param.name); });

// The last case has no pack line at all and still counts as foreign: a feature block of the
// package is foreign unless its pack is the launcher's own.
TEST(StateBlocks, ForeignConfigurationIsAFeatureBlockOfThePackageWithAnotherPack) {
    const std::string foreign =
        "[[feature]]\npackage_id = \"psx.enhancement.hd-textures\"\npack = \"D:/my-pack\"\n";
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {kLauncherState, false},
        {kLauncherState + foreign, true},
        {foreign, true},
        {"package_id = \"psx.enhancement.hd-textures\"\n", false},                  // block 0 never counts
        {"[[package]]\nid = \"psx.enhancement.hd-textures\"\n", false},             // not a feature block
        {"[[feature]]\npackage_id = \"other\"\n", false},                           // another package
        {"[[feature]] # hd\npackage_id = \"psx.enhancement.hd-textures\"\n", true}, // header begins so
    };
    // The file text is streamed into the message, since the loop would not otherwise show which
    // case failed.
    for (const auto &[file, expected] : cases)
        EXPECT_EQ(HasForeignHdConfig(SplitStateBlocks(file)), expected) << file;
}

// The launcher's package block is found by its id and its feature block by package_id; both go,
// along with their sub-tables, which do not start new blocks.
TEST(StateBlocks, KeptLinesDropEveryBlockOfThePackage) {
    // The substr cuts the version line off the launcher's text, so the file has none and the
    // expected result gains one at the top. The two blank lines at the end disappear, but the tab
    // after "x" stays, since trimming works on whole lines.
    const std::string file = "# mods\n"
                             "[[package]]\n"
                             "id = \"other.pack\"\n"
                             "\n" +
                             kLauncherState.substr(kLauncherState.find("[[package]]")) +
                             "[[feature]]\n"
                             "package_id = \"other.pack\"\n"
                             "id = \"x\" \t\n"
                             " \t\n"
                             "\n";
    EXPECT_EQ(KeptStateLines(SplitStateBlocks(file)),
              (std::vector<std::string>{"format_version = 2", "# mods", "[[package]]", "id = \"other.pack\"",
                                        "", "[[feature]]", "package_id = \"other.pack\"", "id = \"x\" \t"}));
}

TEST(StateBlocks, VersionLineIsAddedOnlyWhenBlockZeroHasNone) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(KeptStateLines(SplitStateBlocks("")), Lines{"format_version = 2"});
    // An existing version line is kept whatever its number; 3 is not turned back into 2.
    EXPECT_EQ(KeptStateLines(SplitStateBlocks("format_version = 3\n")), Lines{"format_version = 3"});
    // An indented version line is not recognised, so a new one is put in front and the old line
    // stays.
    EXPECT_EQ(KeptStateLines(SplitStateBlocks("  format_version = 3\n")),
              (Lines{"format_version = 2", "  format_version = 3"}));
    EXPECT_EQ(KeptStateLines(SplitStateBlocks("[[x]]\nformat_version = 3\n")),
              (Lines{"format_version = 2", "[[x]]", "format_version = 3"}));
}

// The first argument ends up in the "dump" line, while "replacements" stays "true". The leading
// empty line separates the block from whatever it is appended to.
TEST(StateBlocks, ConfigurationLinesCarryTheFlagAndTheSlashedPack) {
    EXPECT_EQ(
        JoinStateLines(SharpFontConfigLines("false", "C:\\Jogos L\xc3\xa9o\\mods\\hd-pack\\sharp-font")),
        "\n"
        "[[package]]\n"
        "id = \"psx.enhancement.hd-textures\"\n"
        "\n"
        "[[feature]]\n"
        "package_id = \"psx.enhancement.hd-textures\"\n"
        "id = \"hd-textures\"\n"
        "enabled = true\n"
        "[feature.values]\n"
        "dump = \"false\"\n"
        "replacements = \"true\"\n"
        "[feature.resources]\n"
        "pack = \"C:/Jogos L\xc3\xa9o/mods/hd-pack/sharp-font\"\n");
}

} // namespace
