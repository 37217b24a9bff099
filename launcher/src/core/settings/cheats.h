// The three cheat flags that the game runtime reads, as the cheats window and
// the main window's cheats button show them.
#pragma once

#include "core/settings/game_config.h"

#include <string>

// infinite_health, infinite_ammo or infinite_ink_ribbons.
bool HasAnyCheatActive(const GameConfig &config);

// The main window's cheats button text for these settings, in the current language.
std::wstring CheatsButtonText(const GameConfig &config);
