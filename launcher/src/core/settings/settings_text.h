// The text of settings.toml and game.toml: the line reader that applies known
// keys to a GameConfig, and the writer of the launcher's full settings.toml.
#pragma once

#include <string>
#include <string_view>

#include "core/settings/game_config.h"

// Applies every key = value line of a settings file (bytes, lines ending at
// LF, CR LF read like LF) to config. Unknown keys, comments and section headers
// change nothing; a later line of the same key wins. A UTF-8 byte-order mark
// at the start is skipped.
void ApplySettingsText(std::string_view text, GameConfig &config);

// The supersampling factor the runtime expects for a render quality.
int SupersamplingFor(std::wstring_view internal_resolution);

// The whole settings.toml for config: 39 lines, each ended by CR LF.
std::string FormatSettingsToml(const GameConfig &config);

// "true" or "false".
std::string_view BoolText(bool value);

// The value between two double quotes, unescaped, one byte per character.
std::string QuotedValue(std::wstring_view value);
