// Reading the controls' states into the settings, and saving every change.
#include "gui_config.h"
#include "language.h"
#include "main_window.h"
#include "secondary_windows.h"
#include "settings.h"

namespace {

int Selection(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

bool Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

MainWindowChoices MainChoices() {
    return {Selection(g_hComboAspect),   Selection(g_hComboDisplay), Selection(g_hComboInternalRes),
            Selection(g_hComboControls), Checked(g_hChkSharpFont),   Checked(g_hChkFastDoors)};
}

std::optional<AdvancedChoices> AdvancedDialogChoices() {
    if (!g_hComboRenderer) return std::nullopt;
    return AdvancedChoices{Selection(g_hComboRenderer), Checked(g_hChkPgxpTex),
                           Checked(g_hChkAntialiasing), Checked(g_hChkPgxpGeom),
                           Checked(g_hChkSmoothMotion), Checked(g_hChkSpuHq),
                           Checked(g_hChkSkipFmv),      Checked(g_hChkDinput)};
}

} // namespace

GameConfig GetGuiConfig() {
    return ConfigFromChoices(g_cachedConfig, g_currentLang, MainChoices(), AdvancedDialogChoices());
}

void CommitConfig() {
    g_cachedConfig = GetGuiConfig();
    SaveConfig(g_cachedConfig);
}
