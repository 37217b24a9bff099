// The launcher's patch of the runtime's older game.toml: eight keys of its
// [video] section follow the GameConfig, every other line stays as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/game_config.h"

// The new game.toml for file (its bytes as stored), with CR LF line ends; no
// value when the file holds no line or when no line would change. A UTF-8
// byte-order mark at the start stays there and hides no section header.
std::optional<std::string> PatchGameTomlVideo(std::string_view file, const GameConfig &config);
