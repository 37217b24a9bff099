// Loading and saving the player's settings: settings.toml (whole), the
// [video] keys of game.toml, and the sharp-font choice in the mod state file.
#pragma once

#include "core/settings/game_config.h"
#include "core/sharp_font/image_codec.h"
#include "file_system/file_system.h"

// How much of settings.toml or game.toml is read, and the longest game.toml
// that is patched: far beyond the thousand bytes the launcher writes and any
// file the runtime keeps. Of a longer, damaged or hostile file the whole lines
// within the bound count, and such a game.toml is left untouched.
inline constexpr size_t kLongestSettingsFile = 1024 * 1024;

// The settings from settings.toml, or from game.toml when settings.toml does
// not exist; sharp_font from the mod state file. Never fails: whatever cannot
// be read keeps its default.
GameConfig LoadConfig(const FileSystem &fs);

// Replaces settings.toml, patches game.toml (silently) and applies the
// sharp-font choice. True when settings.toml was replaced and the mod state
// step succeeded.
bool SaveConfig(FileSystem &fs, ImageCodec &codec, const GameConfig &config);
