// The advanced options dialog's controls as the settings fill them: the
// reverse of the reading that GetGuiConfig does while the dialog is open.
#pragma once

#include "game_config.h"
#include "gui_config.h"

// The renderer list shows item 1 only for exactly "software"; the boxes show
// their fields.
AdvancedChoices AdvancedChoicesFromConfig(const GameConfig &config);

// The settings Restore defaults shows: the defaults, in the current language.
GameConfig RestoredDefaults(const std::wstring &language);
