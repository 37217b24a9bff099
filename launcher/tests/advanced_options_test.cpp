// The advanced options dialog's controls filled from the settings, and read
// back as GetGuiConfig reads them.
#include "advanced_options.h"
#include "config_printer.h"

#include <gtest/gtest.h>

namespace {

// Both sets of choices are taken from `shown`, and `shown` is also the config they are applied to,
// so the result can be compared field by field with what went in.
GameConfig ReadBack(const GameConfig &shown) {
    return ConfigFromChoices(shown, shown.language, ChoicesFromConfig(shown),
                             AdvancedChoicesFromConfig(shown));
}

TEST(AdvancedOptions, RendererListShowsSoftwareOnlyForItsExactName) {
    // An unknown name is not kept: `vulkan` shows as item 0 and reads back as `opengl`. The
    // capital in `Software` is enough to make it unknown.
    for (const auto &[stored, item, read] :
         {std::tuple{L"opengl", 0, L"opengl"}, std::tuple{L"software", 1, L"software"},
          std::tuple{L"Software", 0, L"opengl"}, std::tuple{L"vulkan", 0, L"opengl"}}) {
        GameConfig config;
        config.renderer = stored;
        EXPECT_EQ(AdvancedChoicesFromConfig(config).renderer, item)
            << testing::PrintToString(std::wstring(stored));
        EXPECT_EQ(ReadBack(config).renderer, read);
    }
}

TEST(AdvancedOptions, EachBoxShowsItsOwnField) {
    for (bool GameConfig::*field :
         {&GameConfig::perspective_texturing, &GameConfig::antialiasing, &GameConfig::geometry_correction,
          &GameConfig::smooth_motion, &GameConfig::spu_hq, &GameConfig::auto_skip_fmv,
          &GameConfig::directinput_joysticks}) {
        GameConfig config;
        // Negating the default, instead of setting true, moves the field off its default whichever
        // one it has.
        config.*field = !(config.*field);
        EXPECT_EQ(ReadBack(config), config);
    }
}

TEST(AdvancedOptions, RestoredDefaultsKeepTheLanguage) {
    // Starting from a default config means a leftover in a compared field other than the language
    // fails.
    GameConfig expected;
    expected.language = L"pt-br";
    EXPECT_EQ(RestoredDefaults(L"pt-br"), expected);
}

} // namespace
