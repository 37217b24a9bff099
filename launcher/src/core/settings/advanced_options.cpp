// The advanced options dialog's controls from the settings.
#include "advanced_options.h"

// Fills the dialog's choices from a settings record and builds the record of defaults.
AdvancedChoices AdvancedChoicesFromConfig(const GameConfig &config) {
    // The values are positional, so their order must follow the fields of AdvancedChoices.
    return {config.renderer == L"software" ? 1 : 0,
            config.perspective_texturing,
            config.antialiasing,
            config.geometry_correction,
            config.smooth_motion,
            config.spu_hq,
            config.auto_skip_fmv,
            config.directinput_joysticks};
}

GameConfig RestoredDefaults(const std::wstring &language) {
    GameConfig defaults;
    defaults.language = language;
    return defaults;
}
