// The mapping between the settings record and the controls' states.
#include "core/settings/gui_config.h"

#include <iterator>

namespace {

// Quality list items 1 to 4; item 0 and anything else is "1080p".
constexpr const wchar_t *kQualityValues[] = {L"1080p", L"4k", L"1440p", L"720p", L"native"};
constexpr int kQualityCount = static_cast<int>(std::size(kQualityValues));

} // namespace

const SettingControl kAspectSetting = {
    [](const GameConfig &config) {
        // Tested first, so "4:3" with ws_layers set still shows item 1; reading that item back
        // clears the flag.
        if (config.aspect_ratio == L"4:3") return 1;
        return config.ws_layers ? 2 : 0;
    },
    [](GameConfig &config, int item) {
        config.aspect_ratio = item == 1 ? L"4:3" : L"16:9";
        config.ws_layers = item == 2;
    },
};

const SettingControl kQualitySetting = {
    [](const GameConfig &config) {
        // Starts at 1 because "1080p" and unknown values both end at item 0.
        for (int item = 1; item < kQualityCount; ++item)
            if (config.internal_resolution == kQualityValues[item]) return item;
        return 0;
    },
    [](GameConfig &config, int item) {
        // No selection (-1) or an item past the end takes entry 0, so the index stays inside the
        // table.
        config.internal_resolution = kQualityValues[item > 0 && item < kQualityCount ? item : 0];
    },
};

const SettingControl kRendererSetting = {
    [](const GameConfig &config) { return config.renderer == L"software" ? 1 : 0; },
    [](GameConfig &config, int item) { config.renderer = item == 1 ? L"software" : L"opengl"; },
};

GameConfig RestoredDefaults(const std::wstring &language) {
    // Every field but the language takes its initial value from GameConfig, the cheat flags and
    // sharp_font included.
    GameConfig defaults;
    defaults.language = language;
    return defaults;
}
