// The mapping between the settings record and the controls' states.
#include "gui_config.h"

#include <iterator>

namespace {

// Quality list items 1 to 4; item 0 and anything else is "1080p".
constexpr const wchar_t *kQualityValues[] = {L"1080p", L"4k", L"1440p", L"720p", L"native"};
constexpr int kQualityCount = static_cast<int>(std::size(kQualityValues));

} // namespace

GameConfig ConfigFromChoices(const GameConfig &cached, const std::wstring &language,
                             const MainWindowChoices &main, const std::optional<AdvancedChoices> &advanced) {
    GameConfig config = cached;
    config.language = language;
    config.aspect_ratio = main.aspect == 1 ? L"4:3" : L"16:9";
    config.ws_layers = main.aspect == 2;
    config.fullscreen = main.display == 1;
    config.internal_resolution =
        main.quality > 0 && main.quality < kQualityCount ? kQualityValues[main.quality] : kQualityValues[0];
    config.modern_controls = main.controls == 1;
    config.sharp_font = main.sharpFont;
    config.fast_doors = main.fastDoors;
    if (advanced) {
        config.renderer = advanced->renderer == 1 ? L"software" : L"opengl";
        config.perspective_texturing = advanced->perspectiveTexturing;
        config.antialiasing = advanced->antialiasing;
        config.geometry_correction = advanced->geometryCorrection;
        config.smooth_motion = advanced->smoothMotion;
        config.spu_hq = advanced->spuHq;
        config.auto_skip_fmv = advanced->autoSkipFmv;
        config.directinput_joysticks = advanced->directinputJoysticks;
    }
    return config;
}

MainWindowChoices ChoicesFromConfig(const GameConfig &config) {
    MainWindowChoices choices;
    if (config.aspect_ratio == L"4:3")
        choices.aspect = 1;
    else
        choices.aspect = config.ws_layers ? 2 : 0;
    choices.display = config.fullscreen ? 1 : 0;
    choices.quality = 0;
    for (int item = 1; item < kQualityCount; ++item)
        if (config.internal_resolution == kQualityValues[item]) choices.quality = item;
    choices.controls = config.modern_controls ? 1 : 0;
    choices.sharpFont = config.sharp_font;
    choices.fastDoors = config.fast_doors;
    return choices;
}
