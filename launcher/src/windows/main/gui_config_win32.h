// The settings as the windows show them, and the saving of every change.
#pragma once

#include "core/settings/game_config.h"

// The settings last loaded or committed: filled when the main window is
// created, overwritten on every commit, read by the secondary windows.
extern GameConfig g_cachedConfig;

// The cached copy overwritten by the main window's controls and, while it is
// open, the advanced dialog's.
GameConfig GetGuiConfig();
// g_cachedConfig = GetGuiConfig(), then saved; a failed save is not reported.
void CommitConfig();
