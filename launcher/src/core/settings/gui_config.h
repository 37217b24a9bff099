// The settings as the windows show them: which list item or check state
// stands for which value, both ways, for each control that shows a setting.
#pragma once

#include <string>

#include "core/settings/game_config.h"

// What a control that shows settings does with them. Its state is a list's
// selected item (-1: none) or a check box's check state (1: checked).
struct SettingControl {
    int (*shown)(const GameConfig &config);      // the state that shows the settings
    void (*read)(GameConfig &config, int state); // the settings that the state stands for
};

// A flag that a check box or a two-item list shows: checked, or item 1, when set.
template <bool GameConfig::*Field>
inline constexpr SettingControl kFlagSetting = {
    [](const GameConfig &config) { return config.*Field ? 1 : 0; },
    [](GameConfig &config, int state) { config.*Field = state == 1; },
};

// The aspect list: item 1 "4:3", item 2 "16:9" with the widescreen layers,
// anything else "16:9" without them; "4:3" shows item 1 whatever the layers.
extern const SettingControl kAspectSetting;
// The quality list: items 1 to 4 "4k", "1440p", "720p", "native"; anything
// else "1080p", and every other value shows item 0.
extern const SettingControl kQualitySetting;
// The renderer list: item 1 exactly "software", anything else "opengl".
extern const SettingControl kRendererSetting;

// The settings Restore defaults shows: the defaults, in the current language.
GameConfig RestoredDefaults(const std::wstring &language);
