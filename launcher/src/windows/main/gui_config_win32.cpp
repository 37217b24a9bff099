// Reading the controls' states into the settings, and saving every change.
#include "windows/main/gui_config_win32.h"

#include "core/texts/language.h"
#include "system/win32_settings.h"
#include "windows/kit/secondary_windows.h"
#include "windows/main/main_window_controls.h"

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
