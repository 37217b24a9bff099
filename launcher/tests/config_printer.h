// Shows a GameConfig in test failures as the settings file it would become.
#pragma once

#include <ostream>

#include "core/settings/game_config.h"
#include "core/settings/settings_text.h"

inline void PrintTo(const GameConfig &config, std::ostream *out) {
    *out << "\n" << FormatSettingsToml(config) << "sharp_font = " << BoolText(config.sharp_font) << "\n";
}
