// The settings line reader and the settings.toml writer, over plain text.
#include <gtest/gtest.h>

#include <functional>

#include "config_printer.h"
#include "settings_text.h"

namespace {

GameConfig Read(std::string_view text) {
    GameConfig config;
    ApplySettingsText(text, config);
    return config;
}

struct ReadCase {
    const char *text;
    std::function<void(GameConfig &)> expect; // applied to the defaults
};

class SettingsReader : public testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReader, AppliesTheLineAsTheKeyTableSays) {
    GameConfig expected;
    GetParam().expect(expected);
    EXPECT_EQ(Read(GetParam().text), expected) << "input: " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReader,
    testing::Values(
        // Flags with their own truth words.
        ReadCase{"fullscreen = 2", [](GameConfig &) {}}, ReadCase{"fullscreen = 1", [](GameConfig &) {}},
        ReadCase{"fullscreen = 0", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"fullscreen = yes", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"fullscreen=false", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"renderer = 0", [](GameConfig &c) { c.renderer = L"software"; }},
        ReadCase{"renderer = \"software\"", [](GameConfig &c) { c.renderer = L"software"; }},
        ReadCase{"renderer = \"Software\"", [](GameConfig &) {}},
        ReadCase{"geometry_correction = 1", [](GameConfig &c) { c.geometry_correction = false; }},
        ReadCase{"perspective_texturing = 1", [](GameConfig &c) { c.perspective_texturing = false; }},
        ReadCase{"smooth_motion = 1", [](GameConfig &) {}},
        ReadCase{"smooth_motion = true", [](GameConfig &c) { c.smooth_motion = true; }},
        ReadCase{"auto_skip_fmv = 1", [](GameConfig &) {}}, ReadCase{"antialiasing = 1", [](GameConfig &) {}},
        ReadCase{"antialiasing = 2", [](GameConfig &c) { c.antialiasing = false; }},
        ReadCase{"ws_layers = 1", [](GameConfig &c) { c.ws_layers = true; }},
        ReadCase{"modern_controls = true", [](GameConfig &c) { c.modern_controls = true; }},
        ReadCase{"door_skip = 0", [](GameConfig &c) { c.fast_doors = false; }},
        ReadCase{"fast_doors = 0\ndoor_skip = 1", [](GameConfig &) {}},
        ReadCase{"spu_hq = 1\ndirectinput_joysticks = true",
                 [](GameConfig &c) { c.spu_hq = c.directinput_joysticks = true; }},
        ReadCase{"infinite_health = 1\ninfinite_ammo = true\ninfinite_ink_ribbons = 1",
                 [](GameConfig &c) { c.infinite_health = c.infinite_ammo = c.infinite_ink_ribbons = true; }},
        // A flag that is not recognised becomes false, not its default.
        ReadCase{"fast_doors = TRUE", [](GameConfig &c) { c.fast_doors = false; }},
        // Turn speed: 16 to 2048, or the value it had.
        ReadCase{"modern_turn_speed = 15", [](GameConfig &) {}},
        ReadCase{"modern_turn_speed = 2049", [](GameConfig &) {}},
        ReadCase{"modern_turn_speed = 16", [](GameConfig &c) { c.modern_turn_speed = 16; }},
        ReadCase{"modern_turn_speed = 2048", [](GameConfig &c) { c.modern_turn_speed = 2048; }},
        ReadCase{"modern_turn_speed = 120\nmodern_turn_speed = 15",
                 [](GameConfig &c) { c.modern_turn_speed = 120; }},
        ReadCase{"modern_turn_speed = fast", [](GameConfig &) {}},
        ReadCase{"modern_turn_speed = \"+300 degrees\"", [](GameConfig &c) { c.modern_turn_speed = 300; }},
        ReadCase{"modern_turn_speed = 4294967396", [](GameConfig &) {}},
        ReadCase{"modern_turn_speed = -100", [](GameConfig &) {}},
        // Languages.
        ReadCase{"language = fr", [](GameConfig &) {}}, ReadCase{"language = \"es", [](GameConfig &) {}},
        ReadCase{"language = \"pt-br\"", [](GameConfig &c) { c.language = L"pt-br"; }},
        ReadCase{"language = es\nlanguage = ES", [](GameConfig &) {}},
        // Values are taken as they stand.
        ReadCase{"aspect_ratio = \"21:9\"", [](GameConfig &c) { c.aspect_ratio = L"21:9"; }},
        ReadCase{"internal_resolution = 900p", [](GameConfig &c) { c.internal_resolution = L"900p"; }},
        ReadCase{"aspect_ratio = \"4:3\" # old", [](GameConfig &c) { c.aspect_ratio = L"\"4:3\" # old"; }},
        ReadCase{"fast_doors = true # skip", [](GameConfig &c) { c.fast_doors = false; }},
        ReadCase{"aspect_ratio =   ", [](GameConfig &c) { c.aspect_ratio = L"   "; }},
        ReadCase{"aspect_ratio = \"", [](GameConfig &c) { c.aspect_ratio = L"\""; }},
        ReadCase{"aspect_ratio = \"\"", [](GameConfig &c) { c.aspect_ratio = L""; }},
        ReadCase{"aspect_ratio = \"\"4:3\"\"", [](GameConfig &c) { c.aspect_ratio = L"\"4:3\""; }},
        ReadCase{"aspect_ratio = 4=3", [](GameConfig &c) { c.aspect_ratio = L"4=3"; }},
        ReadCase{"aspect_ratio = \xe9t\xe9", [](GameConfig &c) { c.aspect_ratio = L"\u00e9t\u00e9"; }},
        ReadCase{"\t fullscreen \t=\t 0 \t\r", [](GameConfig &c) { c.fullscreen = false; }},
        // Lines that set nothing.
        ReadCase{"# fullscreen = 0", [](GameConfig &) {}},
        ReadCase{" \t# fullscreen = 0", [](GameConfig &) {}}, ReadCase{"fullscreen", [](GameConfig &) {}},
        ReadCase{"Fullscreen = 0", [](GameConfig &) {}},
        ReadCase{"[video] fullscreen = 0", [](GameConfig &) {}}, ReadCase{"= 0", [](GameConfig &) {}},
        ReadCase{"supersampling = 4\nvsync = \"off\"", [](GameConfig &) {}},
        ReadCase{"[cheats]\nfullscreen = 0", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"", [](GameConfig &) {}}, ReadCase{"\r\n \t\r\n", [](GameConfig &) {}}));

TEST(SettingsReader, CrLfReadsLikeLf) {
    const std::string lf = "[general]\nlanguage = \"es\"\n[video]\nrenderer = \"software\"\nfullscreen = 0\n"
                           "smooth_motion = true\nmodern_turn_speed = 300";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    GameConfig expected;
    expected.language = L"es";
    expected.renderer = L"software";
    expected.fullscreen = false;
    expected.smooth_motion = true;
    expected.modern_turn_speed = 300;
    EXPECT_EQ(Read(lf), expected);
    EXPECT_EQ(Read(crlf), expected);
}

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines)
        (text += line) += "\r\n";
    return text;
}

TEST(SettingsWriter, WritesTheDefaultsLineByLine) {
    EXPECT_EQ(FormatSettingsToml(GameConfig{}), CrLfLines({
                                                    "# Portwright Runtime User Settings",
                                                    "[general]",
                                                    "language            = \"en\"",
                                                    "",
                                                    "[video]",
                                                    "fullscreen          = 1",
                                                    "aspect_ratio        = \"16:9\"",
                                                    "renderer            = \"opengl\"",
                                                    "internal_resolution = \"1080p\"",
                                                    "supersampling       = 2",
                                                    "geometry_correction = true",
                                                    "smooth_motion       = false",
                                                    "perspective_texturing = true",
                                                    "antialiasing        = true",
                                                    "auto_skip_fmv       = false",
                                                    "fast_doors          = true",
                                                    "vsync               = \"on\"",
                                                    "low_latency_input   = true",
                                                    "aspect_stretch      = true",
                                                    "ws_layers           = false",
                                                    "",
                                                    "[audio]",
                                                    "frequency = 48000",
                                                    "spu_hq = false",
                                                    "",
                                                    "[controller]",
                                                    "p1_device           = \"auto\"",
                                                    "modern_controls     = false",
                                                    "modern_turn_speed   = 90",
                                                    "directinput_joysticks = false",
                                                    "rumble_intensity    = 1.0",
                                                    "hotkey_pad_fast_forward = 1528",
                                                    "hotkey_pad_save_state_menu = 2040",
                                                    "hotkey_pad_rewind = 1272",
                                                    "",
                                                    "[cheats]",
                                                    "infinite_health       = false",
                                                    "infinite_ammo         = false",
                                                    "infinite_ink_ribbons  = false",
                                                }));
}

GameConfig EveryFieldChanged() {
    GameConfig c;
    c.language = L"pt-br";
    c.aspect_ratio = L"4:3";
    c.ws_layers = true;
    c.fullscreen = false;
    c.renderer = L"software";
    c.internal_resolution = L"4k";
    c.modern_controls = true;
    c.modern_turn_speed = 2048;
    c.geometry_correction = false;
    c.smooth_motion = true;
    c.perspective_texturing = false;
    c.antialiasing = false;
    c.auto_skip_fmv = true;
    c.fast_doors = false;
    c.spu_hq = true;
    c.directinput_joysticks = true;
    c.infinite_health = true;
    c.infinite_ammo = true;
    c.infinite_ink_ribbons = true;
    c.sharp_font = true;
    return c;
}

TEST(SettingsWriter, WritesEveryFieldAndItsFlagsAtTheirLines) {
    EXPECT_EQ(FormatSettingsToml(EveryFieldChanged()), CrLfLines({
                                                           "# Portwright Runtime User Settings",
                                                           "[general]",
                                                           "language            = \"pt-br\"",
                                                           "",
                                                           "[video]",
                                                           "fullscreen          = 0",
                                                           "aspect_ratio        = \"4:3\"",
                                                           "renderer            = \"software\"",
                                                           "internal_resolution = \"4k\"",
                                                           "supersampling       = 4",
                                                           "geometry_correction = false",
                                                           "smooth_motion       = true",
                                                           "perspective_texturing = false",
                                                           "antialiasing        = false",
                                                           "auto_skip_fmv       = true",
                                                           "fast_doors          = false",
                                                           "vsync               = \"on\"",
                                                           "low_latency_input   = true",
                                                           "aspect_stretch      = false",
                                                           "ws_layers           = false",
                                                           "",
                                                           "[audio]",
                                                           "frequency = 48000",
                                                           "spu_hq = true",
                                                           "",
                                                           "[controller]",
                                                           "p1_device           = \"auto\"",
                                                           "modern_controls     = true",
                                                           "modern_turn_speed   = 2048",
                                                           "directinput_joysticks = true",
                                                           "rumble_intensity    = 1.0",
                                                           "hotkey_pad_fast_forward = 1528",
                                                           "hotkey_pad_save_state_menu = 2040",
                                                           "hotkey_pad_rewind = 1272",
                                                           "",
                                                           "[cheats]",
                                                           "infinite_health       = true",
                                                           "infinite_ammo         = true",
                                                           "infinite_ink_ribbons  = true",
                                                       }));
}

TEST(SettingsWriter, SupersamplingFollowsTheQualityExactly) {
    const std::pair<const wchar_t *, int> cases[] = {{L"native", 1}, {L"720p", 2}, {L"1080p", 2},
                                                     {L"1440p", 3},  {L"4k", 4},   {L"4K", 2},
                                                     {L"900p", 2},   {L"", 2}};
    for (auto [quality, factor] : cases)
        EXPECT_EQ(SupersamplingFor(quality), factor) << quality;
}

TEST(SettingsWriter, StretchAndLayersFollowTheAspect) {
    struct Case {
        const wchar_t *aspect;
        bool ws_layers;
        const char *lines;
    };
    const Case cases[] = {
        {L"16:9", false, "aspect_stretch      = true\r\nws_layers           = false\r\n"},
        {L"16:9", true, "aspect_stretch      = false\r\nws_layers           = true\r\n"},
        {L"4:3", false, "aspect_stretch      = false\r\nws_layers           = false\r\n"},
        {L"4:3", true, "aspect_stretch      = false\r\nws_layers           = false\r\n"},
        {L"21:9", true, "aspect_stretch      = false\r\nws_layers           = true\r\n"},
    };
    for (const Case &c : cases) {
        GameConfig config;
        config.aspect_ratio = c.aspect;
        config.ws_layers = c.ws_layers;
        EXPECT_NE(FormatSettingsToml(config).find(c.lines), std::string::npos)
            << c.aspect << " " << c.ws_layers;
    }
}

TEST(SettingsRoundTrip, ReadingWhatWasWrittenGivesTheRecordBack) {
    GameConfig changed = EveryFieldChanged();
    changed.aspect_ratio = L"16:9";
    GameConfig four_by_three = EveryFieldChanged();
    for (const GameConfig &written : {GameConfig{}, changed, four_by_three}) {
        GameConfig expected = written;
        expected.sharp_font = false;                                     // never in this file
        if (expected.aspect_ratio == L"4:3") expected.ws_layers = false; // written as false
        EXPECT_EQ(Read(FormatSettingsToml(written)), expected);
    }
}

} // namespace
