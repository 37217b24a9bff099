// Shows a GameConfig in test failures as the settings file it would become.
#pragma once

#include <ostream>

#include "game_config.h"
#include "settings_text.h"

inline void PrintTo(const GameConfig &config, std::ostream *out) {
    *out << "\n" << FormatSettingsToml(config) << "sharp_font = " << BoolText(config.sharp_font) << "\n";
}
