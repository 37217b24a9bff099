// The settings line reader and the settings.toml writer, over plain text.
#include <gtest/gtest.h>

#include <functional>

#include "config_printer.h"
#include "core/settings/settings_text.h"

namespace {

// Starts from a default record, so whatever the text leaves alone keeps its default in the result.
// A test that needs another starting value has to call ApplySettingsText on its own record, as the
// flag test below does.
GameConfig Read(std::string_view text) {
    GameConfig config;
    ApplySettingsText(text, config);
    return config;
}

// One row of the table: the text to read and the change it should make. The text is a C string
// turned into a view, so it ends at its first zero byte.
struct ReadCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique there and hold only letters, digits and underscores, which is what GoogleTest
    // accepts.
    const char *name;
    const char *text;
    // An empty lambda expects a record equal to the defaults. That covers both a line that is
    // ignored and a line that sets the value the field already has, such as "fullscreen = 2".
    std::function<void(GameConfig &)> expect; // applied to the defaults
};
// GoogleTest finds this overload by argument type when it prints a parameter; without it the row
// would be shown as raw bytes. Wrapping the text in std::string prints it as an escaped string,
// with no pointer value in front.
void PrintTo(const ReadCase &c, std::ostream *out) {
    *out << testing::PrintToString(std::string(c.text));
}

// Holds no state of its own. The parameterised cases run under Values/SettingsReader, because of
// the prefix given at the instantiation, and so stay a separate suite from the plain tests named
// SettingsReader further down.
class SettingsReader : public testing::TestWithParam<ReadCase> {};

// Applies the row's change to a default record and compares whole records, so a line that sets the
// right field but also disturbs another one fails too.
TEST_P(SettingsReader, AppliesTheLineAsTheKeyTableSays) {
    GameConfig expected;
    GetParam().expect(expected);
    EXPECT_EQ(Read(GetParam().text), expected)
        << "input: " << testing::PrintToString(std::string(GetParam().text));
}

// The rows fix these reading rules. A line is split at its first equals sign, so "4=3" is a
// possible value. One pair of quotes comes off only when both ends have one: "4:3" followed by a
// comment keeps its quotes and the comment. An unknown language goes back to English even after a
// good line, while a bad turn speed keeps the earlier one. 4294967396 is 2^32 + 100, so a number
// cut to 32 bits would become 100, pass the range check and fail its row.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReader,
    testing::Values(
        // A byte-order mark, as some editors save, does not hide the first key.
        ReadCase{"ByteOrderMarkBeforeTheFirstKey", "\xEF\xBB\xBFlanguage = \"es\"\r\nfullscreen = 0",
                 [](GameConfig &c) {
                     // Both settings must arrive, which also shows that a last line without a line
                     // end is read. In the literal, the escape \xBF stops at the "l" because that
                     // is no hex digit; a key starting with a to f, such as fullscreen, would be
                     // drawn into the escape unless the literal is split there, as C++ hex escapes
                     // take as many digits as follow.
                     c.language = L"es";
                     c.fullscreen = false;
                 }},
        ReadCase{"ByteOrderMarkOnlyAtTheStart", "fullscreen = 0\n\xEF\xBB\xBFlanguage = \"es\"",
                 [](GameConfig &c) { c.fullscreen = false; }},
        // Flags with their own truth words.
        ReadCase{"FullscreenTwoIsTrue", "fullscreen = 2", [](GameConfig &) {}},
        ReadCase{"FullscreenOneIsTrue", "fullscreen = 1", [](GameConfig &) {}},
        ReadCase{"FullscreenZeroIsFalse", "fullscreen = 0", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"FullscreenYesIsFalse", "fullscreen = yes", [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"FullscreenFalseWithoutBlanks", "fullscreen=false",
                 [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"RendererZeroIsSoftware", "renderer = 0", [](GameConfig &c) { c.renderer = L"software"; }},
        ReadCase{"RendererSoftwareQuoted", "renderer = \"software\"",
                 [](GameConfig &c) { c.renderer = L"software"; }},
        ReadCase{"RendererCapitalSoftwareIsOpengl", "renderer = \"Software\"", [](GameConfig &) {}},
        ReadCase{"GeometryCorrectionOneIsFalse", "geometry_correction = 1",
                 [](GameConfig &c) { c.geometry_correction = false; }},
        ReadCase{"PerspectiveTexturingOneIsFalse", "perspective_texturing = 1",
                 [](GameConfig &c) { c.perspective_texturing = false; }},
        ReadCase{"SmoothMotionOneIsFalse", "smooth_motion = 1", [](GameConfig &) {}},
        ReadCase{"SmoothMotionTrue", "smooth_motion = true", [](GameConfig &c) { c.smooth_motion = true; }},
        ReadCase{"AutoSkipFmvOneIsFalse", "auto_skip_fmv = 1", [](GameConfig &) {}},
        ReadCase{"AntialiasingOneIsTrue", "antialiasing = 1", [](GameConfig &) {}},
        ReadCase{"AntialiasingTwoIsFalse", "antialiasing = 2", [](GameConfig &c) { c.antialiasing = false; }},
        ReadCase{"WsLayersOneIsTrue", "ws_layers = 1", [](GameConfig &c) { c.ws_layers = true; }},
        ReadCase{"ModernControlsTrue", "modern_controls = true",
                 [](GameConfig &c) { c.modern_controls = true; }},
        ReadCase{"DoorSkipZeroClearsFastDoors", "door_skip = 0", [](GameConfig &c) { c.fast_doors = false; }},
        ReadCase{"DoorSkipAfterFastDoorsWins", "fast_doors = 0\ndoor_skip = 1", [](GameConfig &) {}},
        ReadCase{"SpuHqOneAndDirectinputTrue", "spu_hq = 1\ndirectinput_joysticks = true",
                 [](GameConfig &c) { c.spu_hq = c.directinput_joysticks = true; }},
        ReadCase{"CheatsOneOrTrue", "infinite_health = 1\ninfinite_ammo = true\ninfinite_ink_ribbons = 1",
                 [](GameConfig &c) { c.infinite_health = c.infinite_ammo = c.infinite_ink_ribbons = true; }},
        // A flag that is not recognised becomes false, not its default.
        ReadCase{"UpperCaseTrueIsFalse", "fast_doors = TRUE", [](GameConfig &c) { c.fast_doors = false; }},
        // Turn speed: 16 to 2048, or the value it had.
        ReadCase{"TurnSpeed15IsIgnored", "modern_turn_speed = 15", [](GameConfig &) {}},
        ReadCase{"TurnSpeed2049IsIgnored", "modern_turn_speed = 2049", [](GameConfig &) {}},
        ReadCase{"TurnSpeed16IsTaken", "modern_turn_speed = 16",
                 [](GameConfig &c) { c.modern_turn_speed = 16; }},
        ReadCase{"TurnSpeed2048IsTaken", "modern_turn_speed = 2048",
                 [](GameConfig &c) { c.modern_turn_speed = 2048; }},
        ReadCase{"TurnSpeedOutOfRangeKeepsTheEarlierLine", "modern_turn_speed = 120\nmodern_turn_speed = 15",
                 [](GameConfig &c) { c.modern_turn_speed = 120; }},
        ReadCase{"TurnSpeedWithoutDigitsIsIgnored", "modern_turn_speed = fast", [](GameConfig &) {}},
        ReadCase{"TurnSpeedLeadingNumberWithSign", "modern_turn_speed = \"+300 degrees\"",
                 [](GameConfig &c) { c.modern_turn_speed = 300; }},
        ReadCase{"TurnSpeedBeyondInt32IsIgnored", "modern_turn_speed = 4294967396", [](GameConfig &) {}},
        ReadCase{"TurnSpeedNegativeIsIgnored", "modern_turn_speed = -100", [](GameConfig &) {}},
        // Languages.
        ReadCase{"LanguageFrIsEnglish", "language = fr", [](GameConfig &) {}},
        ReadCase{"LanguageWithOneQuoteIsEnglish", "language = \"es", [](GameConfig &) {}},
        ReadCase{"LanguagePtBrQuoted", "language = \"pt-br\"", [](GameConfig &c) { c.language = L"pt-br"; }},
        ReadCase{"LanguageUpperCaseIsEnglish", "language = es\nlanguage = ES", [](GameConfig &) {}},
        // Values are taken as they stand.
        ReadCase{"AspectRatioAnyValue", "aspect_ratio = \"21:9\"",
                 [](GameConfig &c) { c.aspect_ratio = L"21:9"; }},
        ReadCase{"InternalResolutionAnyValue", "internal_resolution = 900p",
                 [](GameConfig &c) { c.internal_resolution = L"900p"; }},
        ReadCase{"TrailingCommentStaysInTheValue", "aspect_ratio = \"4:3\" # old",
                 [](GameConfig &c) { c.aspect_ratio = L"\"4:3\" # old"; }},
        ReadCase{"TrailingCommentMakesAFlagFalse", "fast_doors = true # skip",
                 [](GameConfig &c) { c.fast_doors = false; }},
        ReadCase{"BlankValueStaysBlank", "aspect_ratio =   ", [](GameConfig &c) { c.aspect_ratio = L"   "; }},
        ReadCase{"LoneQuoteStays", "aspect_ratio = \"", [](GameConfig &c) { c.aspect_ratio = L"\""; }},
        ReadCase{"EmptyQuotesGiveEmpty", "aspect_ratio = \"\"", [](GameConfig &c) { c.aspect_ratio = L""; }},
        ReadCase{"OnlyOnePairOfQuotesIsRemoved", "aspect_ratio = \"\"4:3\"\"",
                 [](GameConfig &c) { c.aspect_ratio = L"\"4:3\""; }},
        ReadCase{"ValueMayHoldAnEqualsSign", "aspect_ratio = 4=3",
                 [](GameConfig &c) { c.aspect_ratio = L"4=3"; }},
        ReadCase{"ValueBytesAreCharacters", "aspect_ratio = \xe9t\xe9",
                 [](GameConfig &c) { c.aspect_ratio = L"\u00e9t\u00e9"; }},
        ReadCase{"TabsAndBlanksAroundKeyAndValue", "\t fullscreen \t=\t 0 \t\r",
                 [](GameConfig &c) { c.fullscreen = false; }},
        // Lines that set nothing.
        ReadCase{"CommentLine", "# fullscreen = 0", [](GameConfig &) {}},
        ReadCase{"IndentedCommentLine", " \t# fullscreen = 0", [](GameConfig &) {}},
        ReadCase{"LineWithoutEquals", "fullscreen", [](GameConfig &) {}},
        ReadCase{"KeyCaseMatters", "Fullscreen = 0", [](GameConfig &) {}},
        ReadCase{"HeaderBeforeKeyMakesAnotherKey", "[video] fullscreen = 0", [](GameConfig &) {}},
        ReadCase{"EmptyKey", "= 0", [](GameConfig &) {}},
        ReadCase{"FixedKeysAreNotRead", "supersampling = 4\nvsync = \"off\"", [](GameConfig &) {}},
        ReadCase{"SectionsAreNotTracked", "[cheats]\nfullscreen = 0",
                 [](GameConfig &c) { c.fullscreen = false; }},
        ReadCase{"EmptyText", "", [](GameConfig &) {}},
        ReadCase{"BlankLines", "\r\n \t\r\n", [](GameConfig &) {}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Every flag key as the reading table has it: "true" sets it, "1" only where
// the table says so, any other word clears it whatever it was, and no other
// field moves.
TEST(SettingsReader, FlagKeysTakeTheirOwnTruthWords) {
    // Ties a key to the field it sets. The key and the field need not share a name, and two keys
    // may point at the same field.
    struct Flag {
        const char *key;
        // A pointer to member lets one loop preset, change and check whichever field the row
        // names.
        bool GameConfig::*field;
        // Tells only how the word "1" is read; "true" sets the flag for all the rows and the other
        // words clear it.
        bool one_is_true;
    };
    // fast_doors and door_skip both lead to the fast_doors field. The fullscreen row must accept
    // "1", since the writer puts that flag out as 1 or 0 and not as a word. With 15 rows, 5 values
    // and 2 starting states the loops make 150 checks; a new flag key needs its own row here.
    const Flag flags[] = {
        {"fullscreen", &GameConfig::fullscreen, true},
        {"ws_layers", &GameConfig::ws_layers, true},
        {"modern_controls", &GameConfig::modern_controls, true},
        {"geometry_correction", &GameConfig::geometry_correction, false},
        {"smooth_motion", &GameConfig::smooth_motion, false},
        {"perspective_texturing", &GameConfig::perspective_texturing, false},
        {"antialiasing", &GameConfig::antialiasing, true},
        {"auto_skip_fmv", &GameConfig::auto_skip_fmv, false},
        {"fast_doors", &GameConfig::fast_doors, true},
        {"door_skip", &GameConfig::fast_doors, true},
        {"spu_hq", &GameConfig::spu_hq, true},
        {"directinput_joysticks", &GameConfig::directinput_joysticks, true},
        {"infinite_health", &GameConfig::infinite_health, true},
        {"infinite_ammo", &GameConfig::infinite_ammo, true},
        {"infinite_ink_ribbons", &GameConfig::infinite_ink_ribbons, true},
    };
    for (const Flag &flag : flags) {
        // The quoted "true" shows that quotes are removed before the word is compared, and "yes"
        // stands for a word the reader does not know. The list is built inside the loop because
        // the result for "1" depends on the row.
        const std::pair<const char *, bool> values[] = {
            {"true", true}, {"\"true\"", true}, {"1", flag.one_is_true}, {"false", false}, {"yes", false}};
        for (const auto &[value, set] : values) {
            // Both starting states are needed to tell a line that assigns from one that is
            // skipped. For example, "smooth_motion = 1" over false gives false either way; only
            // the pass that starts from true shows that the word really clears the flag.
            for (bool before : {false, true}) {
                GameConfig config;
                // The dot binds tighter than the .* operator, so this reads as
                // config.*(flag.field) and needs no brackets.
                config.*flag.field = before;
                // Read cannot be used here, as it would throw away the preset value. The joined
                // string is a temporary that lives until the call returns, long enough for the
                // view passed in.
                ApplySettingsText(std::string(flag.key) + " = " + value, config);
                GameConfig expected;
                // Starts again from the defaults and not from config, so a change to some other
                // field shows up as a difference.
                expected.*flag.field = set;
                EXPECT_EQ(config, expected) << flag.key << " = " << value << " over " << before;
            }
        }
    }
}

// Reads the same settings with both kinds of line end and expects one and the same record.
TEST(SettingsReader, CrLfReadsLikeLf) {
    // A value of blanks alone stays as it is: the CR of its line end is no part of it.
    const std::string lf =
        "[general]\nlanguage = \"es\"\n[video]\nrenderer = \"software\"\nfullscreen = 0\n"
        "aspect_ratio = \ninternal_resolution =\t \nsmooth_motion = true\nmodern_turn_speed = 300";
    // Derived from lf instead of written out a second time, so the two texts can differ in nothing
    // but their line ends. The last line has no line end in either of them.
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    GameConfig expected;
    expected.language = L"es";
    expected.renderer = L"software";
    expected.fullscreen = false;
    // The one blank after the equals sign is the whole value. If the CR were taken as part of the
    // line, the second reading would give a blank and a CR here, or the value would be trimmed in
    // another way than in the first.
    expected.aspect_ratio = L" ";
    expected.internal_resolution = L"\t ";
    expected.smooth_motion = true;
    // This key stands under [video] in the text, while the writer puts it under [controller]. It
    // is still read, because section headers play no part in finding a key.
    expected.modern_turn_speed = 300;
    EXPECT_EQ(Read(lf), expected);
    EXPECT_EQ(Read(crlf), expected);
}

// Joins lines the way the writer ends them: CR LF after each one, the last included. An empty
// string in the list therefore gives a blank line, and an empty list gives an empty text.
std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    // The inner += returns the string itself, so the line end is added to the same text right
    // after the line.
    for (std::string_view line : lines)
        (text += line) += "\r\n";
    return text;
}

// Pins the file byte for byte: order, blank lines, the spaces before the equals signs and the
// final line end. The padding is not the same for all keys, and a change to it fails here even if
// the text would read back alike.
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

// Gives the listed fields values that differ from the defaults and that the reader accepts, so the
// record can go through the file. A field added to GameConfig has to be added here by hand, or the
// tests that use this record will not notice it.
GameConfig EveryFieldChanged() {
    GameConfig c;
    c.language = L"pt-br";
    // With this aspect the writer puts ws_layers out as false although it is set below. A caller
    // that wants to see the flag survive must choose another aspect first.
    c.aspect_ratio = L"4:3";
    c.ws_layers = true;
    c.fullscreen = false;
    c.renderer = L"software";
    c.internal_resolution = L"4k";
    c.modern_controls = true;
    // The upper end of the accepted range; 2049 would be written but ignored on reading, and the
    // round trip would come back with the default 90.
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
    // Has no line in the settings text, so tests that read the text back must expect false for it.
    c.sharp_font = true;
    return c;
}

// Two lines do not simply copy a field: supersampling is 4 because the quality is 4k, and
// ws_layers is false because the aspect is 4:3, even though the record has the flag set.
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

// One field changed from the defaults changes its own lines of the file and
// nothing else, and reads back into that field alone, so that a writer or a
// reader that took one field for another shows here.
TEST(SettingsWriter, EachFieldHasItsOwnLines) {
    using Lines = std::vector<std::pair<std::string_view, std::string_view>>; // default line, new line
    // A change to one field and the lines of the default file that it should alter.
    struct Case {
        std::function<void(GameConfig &)> change;
        // Whole lines without their line ends, exactly as the default file has them, padding
        // included. An empty list means that the file must stay the same as the default one.
        Lines lines;
    };
    // Two fields move a second line with them. Setting ws_layers turns aspect_stretch off, and a
    // quality of 1440p raises supersampling from 2 to 3, so both lines must be listed in those
    // rows.
    const Case cases[] = {
        {[](GameConfig &c) { c.language = L"es"; },
         {{"language            = \"en\"", "language            = \"es\""}}},
        {[](GameConfig &c) { c.aspect_ratio = L"21:9"; },
         {{"aspect_ratio        = \"16:9\"", "aspect_ratio        = \"21:9\""}}},
        {[](GameConfig &c) { c.ws_layers = true; },
         {{"aspect_stretch      = true", "aspect_stretch      = false"},
          {"ws_layers           = false", "ws_layers           = true"}}},
        {[](GameConfig &c) { c.fullscreen = false; },
         {{"fullscreen          = 1", "fullscreen          = 0"}}},
        {[](GameConfig &c) { c.renderer = L"software"; },
         {{"renderer            = \"opengl\"", "renderer            = \"software\""}}},
        {[](GameConfig &c) { c.internal_resolution = L"1440p"; },
         {{"internal_resolution = \"1080p\"", "internal_resolution = \"1440p\""},
          {"supersampling       = 2", "supersampling       = 3"}}},
        {[](GameConfig &c) { c.modern_controls = true; },
         {{"modern_controls     = false", "modern_controls     = true"}}},
        {[](GameConfig &c) { c.modern_turn_speed = 300; },
         {{"modern_turn_speed   = 90", "modern_turn_speed   = 300"}}},
        {[](GameConfig &c) { c.geometry_correction = false; },
         {{"geometry_correction = true", "geometry_correction = false"}}},
        {[](GameConfig &c) { c.smooth_motion = true; },
         {{"smooth_motion       = false", "smooth_motion       = true"}}},
        {[](GameConfig &c) { c.perspective_texturing = false; },
         {{"perspective_texturing = true", "perspective_texturing = false"}}},
        {[](GameConfig &c) { c.antialiasing = false; },
         {{"antialiasing        = true", "antialiasing        = false"}}},
        {[](GameConfig &c) { c.auto_skip_fmv = true; },
         {{"auto_skip_fmv       = false", "auto_skip_fmv       = true"}}},
        {[](GameConfig &c) { c.fast_doors = false; },
         {{"fast_doors          = true", "fast_doors          = false"}}},
        {[](GameConfig &c) { c.spu_hq = true; }, {{"spu_hq = false", "spu_hq = true"}}},
        {[](GameConfig &c) { c.directinput_joysticks = true; },
         {{"directinput_joysticks = false", "directinput_joysticks = true"}}},
        {[](GameConfig &c) { c.infinite_health = true; },
         {{"infinite_health       = false", "infinite_health       = true"}}},
        {[](GameConfig &c) { c.infinite_ammo = true; },
         {{"infinite_ammo         = false", "infinite_ammo         = true"}}},
        {[](GameConfig &c) { c.infinite_ink_ribbons = true; },
         {{"infinite_ink_ribbons  = false", "infinite_ink_ribbons  = true"}}},
        {[](GameConfig &c) { c.sharp_font = true; }, {}}, // kept in the mod state file only
    };
    // Serves as the base that each case edits. Its own content is checked by the test of the
    // defaults, so here only the differences matter.
    const std::string defaults = FormatSettingsToml(GameConfig{});
    for (const Case &c : cases) {
        GameConfig config;
        c.change(config);
        std::string expected = defaults;
        for (const auto &[from, to] : c.lines) {
            // The line ends on both sides make this match a whole line and not a part of one:
            // "modern_turn_speed   = 90" alone would also be found at the start of a line ending
            // in 900. The very first line of the file has no line end before it and could not be
            // found this way.
            const size_t at = expected.find("\n" + std::string(from) + "\r\n");
            // Must stop the test and not just record a failure. npos + 1 wraps round to 0, so the
            // replacement would otherwise overwrite the start of the text.
            ASSERT_NE(at, std::string::npos) << from;
            // The match begins at the line end before the wanted line, hence the + 1. Only the
            // line's own characters are replaced, so its CR LF stays, and the new line may be
            // shorter or longer than the old one.
            expected.replace(at + 1, from.size(), to);
        }
        const std::string written = FormatSettingsToml(config);
        EXPECT_EQ(written, expected);
        GameConfig read_back = config;
        // The file does not carry this field, so the reader leaves it at its default. For the last
        // case this means the record read back is the default one.
        read_back.sharp_font = false;
        EXPECT_EQ(Read(written), read_back);
    }
}

// The quality is matched as an exact string, with 2 as the result for whatever is not known: "4k"
// gives 4, but "4K", "900p" and an empty string all give 2.
TEST(SettingsWriter, SupersamplingFollowsTheQualityExactly) {
    const std::pair<const wchar_t *, int> cases[] = {{L"native", 1}, {L"720p", 2}, {L"1080p", 2},
                                                     {L"1440p", 3},  {L"4k", 4},   {L"4K", 2},
                                                     {L"900p", 2},   {L"", 2}};
    for (auto [quality, factor] : cases)
        EXPECT_EQ(SupersamplingFor(quality), factor) << quality;
}

// Both lines depend on the aspect and the flag together. At 16:9 exactly one of them is true, and
// the flag decides which; at 4:3 both are false whatever the flag says; at 21:9 the flag still
// gets through but there is no stretch.
TEST(SettingsWriter, StretchAndLayersFollowTheAspect) {
    struct Case {
        const wchar_t *aspect;
        bool ws_layers;
        // Both lines in one string, so the search also requires them to stand next to each other
        // and in this order.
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

// Checks writer and reader against each other, with the two known losses worked into the expected
// record instead of being left out of the comparison.
TEST(SettingsRoundTrip, ReadingWhatWasWrittenGivesTheRecordBack) {
    // Goes back to 16:9 so that ws_layers = true is really written and read. The second record
    // keeps 4:3 and covers the case where the flag is lost.
    GameConfig changed = EveryFieldChanged();
    changed.aspect_ratio = L"16:9";
    GameConfig four_by_three = EveryFieldChanged();
    // The braced list holds copies of the records, and expected is a further copy, so adjusting it
    // leaves the record that is written untouched.
    for (const GameConfig &written : {GameConfig{}, changed, four_by_three}) {
        GameConfig expected = written;
        expected.sharp_font = false;                                     // never in this file
        // Setting the flag to false only for 4:3 keeps the check strict for the other records: at
        // 16:9 a lost ws_layers would still fail.
        if (expected.aspect_ratio == L"4:3") expected.ws_layers = false; // written as false
        EXPECT_EQ(Read(FormatSettingsToml(written)), expected);
    }
}

} // namespace
