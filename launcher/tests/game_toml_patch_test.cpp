// The [video] patch of game.toml, byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "core/settings/game_toml_patch.h"
#include "core/settings/text_lines.h"

namespace {

// Checks what PatchGameTomlVideo makes of a whole game.toml, given as text, and a GameConfig. The
// result is the whole new text with CR LF line ends, or nullopt when no line of [video] would
// change, so the tests compare entire strings. Changed supplies a record that differs from the
// defaults in four of the patched fields; the other tests start from the defaults themselves. The
// last test covers SplitTextLines, the rule for where a line ends.
GameConfig Changed() {
    GameConfig c;
    c.aspect_ratio = L"4:3";
    c.fullscreen = false;
    c.renderer = L"software";
    c.smooth_motion = true;
    return c;
}

TEST(GameTomlPatch, RewritesTheVideoKeysAndKeepsEveryOtherLine) {
    // The same key names also stand in [general] and [video.extra], where they must survive: a
    // section whose name merely begins with "video" is a different one. The last line has no line
    // end.
    const std::string file = "# runtime settings\n"
                             "[general]\n"
                             "fullscreen = true\n"
                             "\n"
                             "[video]\n"
                             "  fullscreen = true   # window or not\n"
                             "aspect_ratio=\"16:9\"\n"
                             "renderer = \"opengl\"\n"
                             "# fullscreen is also on F11\n"
                             "vsync = \"on\"\n"
                             "smooth_motion = false\n"
                             "fast_doors = true\n"
                             "geometry_correction = true\n"
                             "perspective_texturing = true\n"
                             "auto_skip_fmv = false\n"
                             "[video.extra]\n"
                             "renderer = \"opengl\"\n"
                             "[audio]\n"
                             "volume = 80";
    // A replaced line is written anew, so the indentation, the missing blanks around "=" and the
    // trailing comment of the old one are gone. Kept lines change in their line end alone, and the
    // last line gains one. vsync has no field in the patch and passes through.
    EXPECT_EQ(PatchGameTomlVideo(file, Changed()), "# runtime settings\r\n"
                                                   "[general]\r\n"
                                                   "fullscreen = true\r\n"
                                                   "\r\n"
                                                   "[video]\r\n"
                                                   "fullscreen = false\r\n"
                                                   "aspect_ratio = \"4:3\"\r\n"
                                                   "renderer = \"software\"\r\n"
                                                   "fullscreen = false\r\n"
                                                   "vsync = \"on\"\r\n"
                                                   "smooth_motion = true\r\n"
                                                   "fast_doors = true\r\n"
                                                   "geometry_correction = true\r\n"
                                                   "perspective_texturing = true\r\n"
                                                   "auto_skip_fmv = false\r\n"
                                                   "[video.extra]\r\n"
                                                   "renderer = \"opengl\"\r\n"
                                                   "[audio]\r\n"
                                                   "volume = 80\r\n");
}

TEST(GameTomlPatch, ByteOrderMarkBeforeTheVideoHeaderStaysInFront) {
    EXPECT_EQ(PatchGameTomlVideo("\xEF\xBB\xBF[video]\nfullscreen = true\n", Changed()),
              "\xEF\xBB\xBF[video]\r\nfullscreen = false\r\n");
}

TEST(GameTomlPatch, LeavesAFileAloneWhenNoLineChanges) {
    // The first file has bare LF ends and still gives nullopt: lines are compared without their
    // ends, so the different ending is no reason to rewrite. The "fullscreen = 0" lines would not
    // match the record's text, but they lie outside [video].
    const std::string lines[] = {
        "[video]\naspect_ratio = \"16:9\"\nfullscreen = true\nrenderer = \"opengl\"\n",
        "[video]\r\naspect_ratio = \"16:9\"\r\nfullscreen = true\r\n",
        "[audio]\nfullscreen = 0\n",
        "fullscreen = 0\n", // before any header: not in [video]
        "",
        "\n",
        "[video]\n",
    };
    for (const std::string &file : lines)
        EXPECT_EQ(PatchGameTomlVideo(file, GameConfig{}), std::nullopt) << file;
}

// Each of the eight lines follows its own field: a record that differs from
// the file in one field changes that line alone, and the fields that the patch
// does not own change nothing.
TEST(GameTomlPatch, EachVideoLineFollowsItsOwnField) {
    // The header takes index 0, so the index of a key line is the number used in Case::line below,
    // 1 to 8. The values equal the defaults of GameConfig, which makes a default record change
    // nothing.
    const std::vector<std::string> lines = {"[video]",
                                            "aspect_ratio = \"16:9\"",
                                            "fullscreen = true",
                                            "renderer = \"opengl\"",
                                            "geometry_correction = true",
                                            "smooth_motion = false",
                                            "perspective_texturing = true",
                                            "auto_skip_fmv = false",
                                            "fast_doors = true"};
    std::string file;
    for (const std::string &line : lines)
        file += line + "\n";
    struct Case {
        // Applied to a fresh default record, so the change is the sole difference from the file.
        std::function<void(GameConfig &)> change;
        size_t line; // 0: no line changes
        const char *new_line;
    };
    const Case cases[] = {
        {[](GameConfig &c) { c.aspect_ratio = L"4:3"; }, 1, "aspect_ratio = \"4:3\""},
        {[](GameConfig &c) { c.fullscreen = false; }, 2, "fullscreen = false"},
        {[](GameConfig &c) { c.renderer = L"software"; }, 3, "renderer = \"software\""},
        {[](GameConfig &c) { c.geometry_correction = false; }, 4, "geometry_correction = false"},
        {[](GameConfig &c) { c.smooth_motion = true; }, 5, "smooth_motion = true"},
        {[](GameConfig &c) { c.perspective_texturing = false; }, 6, "perspective_texturing = false"},
        {[](GameConfig &c) { c.auto_skip_fmv = true; }, 7, "auto_skip_fmv = true"},
        {[](GameConfig &c) { c.fast_doors = false; }, 8, "fast_doors = false"},
        {[](GameConfig &c) {
             // Seven fields changed at once, and the patch must still report that there is nothing
             // to write.
             c.language = L"es";
             c.ws_layers = true;
             c.internal_resolution = L"4k";
             c.modern_controls = true;
             c.antialiasing = false;
             c.spu_hq = true;
             c.infinite_ammo = true;
         },
         0, nullptr},
    };
    for (const Case &c : cases) {
        // A new record for each case; with a shared one the changes would add up and several lines
        // would differ.
        GameConfig config;
        c.change(config);
        if (c.line == 0) {
            EXPECT_EQ(PatchGameTomlVideo(file, config), std::nullopt);
            continue;
        }
        std::string expected;
        for (size_t i = 0; i < lines.size(); ++i)
            expected += (i == c.line ? std::string(c.new_line) : lines[i]) + "\r\n";
        EXPECT_EQ(PatchGameTomlVideo(file, config), expected) << c.new_line;
    }
}

TEST(GameTomlPatch, FirstNameInTheTableDecidesALineThatNamesSeveral) {
    // aspect_ratio stands last in the line and still wins, so the order of the patch's own table
    // counts and not the position in the line. The result is one line, not three.
    const std::string file = "[video]\n# fast_doors and fullscreen and aspect_ratio\n";
    EXPECT_EQ(PatchGameTomlVideo(file, Changed()), "[video]\r\naspect_ratio = \"4:3\"\r\n");
}

TEST(GameTomlPatch, HeadersAreRecognisedAfterBlanksAndAnywhereInTheLine) {
    // "  [video]" opens the section; a key line that quotes "[video]" is not a header.
    EXPECT_EQ(PatchGameTomlVideo("  [video]\nfullscreen = true\n", Changed()),
              "  [video]\r\nfullscreen = false\r\n");
    // The line begins with a bracket and holds "[video]" further on, which is enough to open the
    // section.
    EXPECT_EQ(PatchGameTomlVideo("[graphics] [video]\nrenderer = \"x\"\n", Changed()),
              "[graphics] [video]\r\nrenderer = \"software\"\r\n");
    // Here the line begins with a key, so the quoted "[video]" opens nothing, [audio] goes on and
    // the fullscreen line is left alone.
    EXPECT_EQ(PatchGameTomlVideo("[audio]\ntitle = \"[video]\"\nfullscreen = 1\n", Changed()), std::nullopt);
}

// A line taken as a header is kept with its trailing comment, and the line after it is patched as
// usual.
TEST(GameTomlPatch, HeaderLineIsNeverReplaced) {
    // A comment on the header that names a key must not cost the file its [video] section.
    EXPECT_EQ(PatchGameTomlVideo("[video] # fullscreen, renderer\nfullscreen = true\n", Changed()),
              "[video] # fullscreen, renderer\r\nfullscreen = false\r\n");
}

TEST(GameTomlPatch, ReadsLinesAsATextStreamDoes) {
    // CR LF pairs end lines; a lone CR is content.
    EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd\r\n\r\n"), (std::vector<std::string>{"a", "b", "c\rd", ""}));
    // A last line without a line end still counts as a line.
    EXPECT_EQ(SplitTextLines("last"), std::vector<std::string>{"last"});
    // Empty text has no lines at all, not one empty line. That differs from a lone line end, which
    // closes an empty line.
    EXPECT_EQ(SplitTextLines(""), std::vector<std::string>{});
}

} // namespace
