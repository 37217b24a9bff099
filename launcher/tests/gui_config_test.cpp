// Which list item and box stands for which setting, both ways.
#include "gui_config.h"

#include <gtest/gtest.h>

#include "config_printer.h"

namespace {

// A loaded record that the lists cannot show is written back as they show it.
struct ShownCase {
    const char *name;
    std::wstring aspect;
    bool wsLayers;
    std::wstring resolution;
    int aspectItem, qualityItem;
    std::wstring aspectWritten;
    bool wsLayersWritten;
    std::wstring resolutionWritten;
};
void PrintTo(const ShownCase &c, std::ostream *out) {
    *out << c.name;
}

class ShownAndWrittenBack : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownAndWrittenBack, ListsShowTheNearestItem) {
    const ShownCase &c = GetParam();
    GameConfig loaded;
    loaded.aspect_ratio = c.aspect;
    loaded.ws_layers = c.wsLayers;
    loaded.internal_resolution = c.resolution;
    const MainWindowChoices shown = ChoicesFromConfig(loaded);
    EXPECT_EQ(shown.aspect, c.aspectItem);
    EXPECT_EQ(shown.quality, c.qualityItem);
    const GameConfig written = ConfigFromChoices(loaded, L"en", shown, std::nullopt);
    EXPECT_EQ(written.aspect_ratio, c.aspectWritten);
    EXPECT_EQ(written.ws_layers, c.wsLayersWritten);
    EXPECT_EQ(written.internal_resolution, c.resolutionWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ShownAndWrittenBack,
    testing::Values(ShownCase{"Stretched1080p", L"16:9", false, L"1080p", 0, 0, L"16:9", false, L"1080p"},
                    ShownCase{"Original4k", L"4:3", false, L"4k", 1, 1, L"4:3", false, L"4k"},
                    // 4:3 wins over the widescreen layers, which are then dropped.
                    ShownCase{"OriginalWithLayers", L"4:3", true, L"1440p", 1, 2, L"4:3", false, L"1440p"},
                    ShownCase{"Zoomed720p", L"16:9", true, L"720p", 2, 3, L"16:9", true, L"720p"},
                    ShownCase{"Native", L"16:9", false, L"native", 0, 4, L"16:9", false, L"native"},
                    ShownCase{"Ultrawide", L"21:9", false, L"900p", 0, 0, L"16:9", false, L"1080p"},
                    ShownCase{"UltrawideLayers", L"21:9", true, L"4K", 2, 0, L"16:9", true, L"1080p"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ChoicesFromConfig, DisplayControlsAndBoxes) {
    GameConfig loaded;
    loaded.fullscreen = false;
    loaded.modern_controls = true;
    loaded.sharp_font = true;
    loaded.fast_doors = false;
    EXPECT_EQ(ChoicesFromConfig(loaded), (MainWindowChoices{0, 0, 0, 1, true, false}));
    EXPECT_EQ(ChoicesFromConfig(GameConfig{}), (MainWindowChoices{0, 1, 0, 0, false, true}));
}

TEST(ConfigFromChoices, NoSelectionReadsAsTheFirstItem) {
    const GameConfig config = ConfigFromChoices(GameConfig{}, L"es", MainWindowChoices{}, std::nullopt);
    EXPECT_EQ(config.language, L"es");
    EXPECT_EQ(config.aspect_ratio, L"16:9");
    EXPECT_FALSE(config.ws_layers);
    EXPECT_FALSE(config.fullscreen);
    EXPECT_EQ(config.internal_resolution, L"1080p");
    EXPECT_FALSE(config.modern_controls);
}

TEST(ConfigFromChoices, AdvancedFieldsComeFromTheDialogOnlyWhileItIsOpen) {
    GameConfig cached;
    cached.renderer = L"software";
    cached.smooth_motion = true;
    cached.modern_turn_speed = 300;
    cached.infinite_ammo = true;
    const MainWindowChoices main = ChoicesFromConfig(cached);

    const GameConfig closed = ConfigFromChoices(cached, L"en", main, std::nullopt);
    EXPECT_EQ(closed, cached) << "a closed dialog changes nothing";

    AdvancedChoices open;
    open.renderer = 7; // anything but item 1
    open.spuHq = true;
    open.directinputJoysticks = true;
    const GameConfig read = ConfigFromChoices(cached, L"en", main, open);
    EXPECT_EQ(read.renderer, L"opengl");
    EXPECT_FALSE(read.smooth_motion);
    EXPECT_FALSE(read.geometry_correction);
    EXPECT_TRUE(read.spu_hq);
    EXPECT_TRUE(read.directinput_joysticks);
    // Never shown by a control: always the cached values.
    EXPECT_EQ(read.modern_turn_speed, 300);
    EXPECT_TRUE(read.infinite_ammo);
    open.renderer = 1;
    EXPECT_EQ(ConfigFromChoices(cached, L"en", main, open).renderer, L"software");
}

} // namespace
