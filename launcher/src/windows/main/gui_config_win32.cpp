// Reading the controls' states into the settings, and saving every change.
#include "gui_config_win32.h"

#include "language.h"
#include "main_window_controls.h"
#include "secondary_windows.h"
#include "win32_settings.h"

GameConfig g_cachedConfig;

GameConfig GetGuiConfig() {
    GameConfig config = g_cachedConfig;
    config.language = g_currentLang;
    ReadSettings(MainWindowControls(), config);
    g_secondaryWindows.readAdvancedDialogSettings(config);
    return config;
}

void CommitConfig() {
    g_cachedConfig = GetGuiConfig();
    SaveConfig(g_cachedConfig);
}
