// Which list item and check state stands for which setting, both ways.
#include "core/settings/gui_config.h"

#include <gtest/gtest.h>

#include "config_printer.h"

namespace {

// A loaded record that the lists cannot show is written back as they show it.
struct ShownCase {
    const char *name;
    std::wstring aspect;
    bool wsLayers;
    std::wstring resolution;
    // Aspect items are 0 for 16:9, 1 for 4:3 and 2 for 16:9 with layers. Quality items are 0 for
    // 1080p, 1 for 4k, 2 for 1440p, 3 for 720p and 4 for native.
    int aspectItem, qualityItem;
    // The record after the shown items are read back. For 21:9 at 900p no item exists, so it turns
    // into 16:9 at 1080p.
    std::wstring aspectWritten;
    bool wsLayersWritten;
    std::wstring resolutionWritten;
};
// GoogleTest finds this by name and prints the case with it; otherwise a failure would show the
// raw bytes of the struct.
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
    EXPECT_EQ(kAspectSetting.shown(loaded), c.aspectItem);
    EXPECT_EQ(kQualitySetting.shown(loaded), c.qualityItem);
    GameConfig written = loaded;
    // One aspect item decides two fields, the ratio and the layers, so reading item 1 also clears
    // ws_layers.
    kAspectSetting.read(written, c.aspectItem);
    kQualitySetting.read(written, c.qualityItem);
    EXPECT_EQ(written.aspect_ratio, c.aspectWritten);
    EXPECT_EQ(written.ws_layers, c.wsLayersWritten);
    EXPECT_EQ(written.internal_resolution, c.resolutionWritten);
}

// In the last row "4K" with a capital letter matches no item, so the quality list shows item 0.
// The lambda turns the names into test names, which must be unique and free of blanks.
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

TEST(SettingControls, NoSelectionReadsAsTheFirstItem) {
    GameConfig config;
    for (const SettingControl *list :
         {&kAspectSetting, &kQualitySetting, &kRendererSetting, &kFlagSetting<&GameConfig::fullscreen>})
        list->read(config, -1);
    // -1 is what a combo box returns when nothing is selected. The flag ends up false for a
    // different reason: it is set by 1 alone.
    EXPECT_EQ(config.aspect_ratio, L"16:9");
    EXPECT_FALSE(config.ws_layers);
    EXPECT_EQ(config.internal_resolution, L"1080p");
    EXPECT_EQ(config.renderer, L"opengl");
    EXPECT_FALSE(config.fullscreen);
}

TEST(SettingControls, RendererListShowsSoftwareOnlyForItsExactName) {
    // "Software" with a capital letter is treated like an unknown name and is read back as opengl.
    for (const auto &[stored, item, read] :
         {std::tuple{L"opengl", 0, L"opengl"}, std::tuple{L"software", 1, L"software"},
          std::tuple{L"Software", 0, L"opengl"}, std::tuple{L"vulkan", 0, L"opengl"}}) {
        GameConfig config;
        config.renderer = stored;
        EXPECT_EQ(kRendererSetting.shown(config), item) << testing::PrintToString(std::wstring(stored));
        kRendererSetting.read(config, item);
        EXPECT_EQ(config.renderer, read);
    }
    GameConfig config;
    kRendererSetting.read(config, 7);
    EXPECT_EQ(config.renderer, L"opengl") << "any other item";
}

// A flag's control shows it and reads it back, and touches no other field;
// only a checked state (1) sets it, not an indeterminate one (2).
TEST(SettingControls, AFlagShowsAndReadsItsOwnField) {
    const GameConfig defaults;
    // The opposite of the default, whatever that is, so the test keeps its force if the default
    // changes.
    GameConfig changed;
    changed.fullscreen = !defaults.fullscreen;
    const SettingControl &fullscreen = kFlagSetting<&GameConfig::fullscreen>;
    EXPECT_EQ(fullscreen.shown(changed), changed.fullscreen ? 1 : 0);
    // Starts from the defaults, so equality with the changed record proves that no second field
    // was written.
    GameConfig read;
    fullscreen.read(read, fullscreen.shown(changed));
    EXPECT_EQ(read, changed);
    fullscreen.read(read, 2);
    EXPECT_FALSE(read.fullscreen);
}

TEST(SettingControls, RestoredDefaultsKeepTheLanguage) {
    // Defaults apart from the language: the comparison covers the whole record.
    GameConfig expected;
    expected.language = L"pt-br";
    EXPECT_EQ(RestoredDefaults(L"pt-br"), expected);
}

} // namespace
