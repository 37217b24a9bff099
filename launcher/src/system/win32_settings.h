// The settings, mod state and sharp-font operations on the system's file
// system and GDI+, as the windows call them.
#pragma once

#include "core/settings/game_config.h"

GameConfig LoadConfig();
bool SaveConfig(const GameConfig &config);
bool HdPackageInstalled();
bool SaveSharpFont(bool enable);
bool FontDumpReady();
