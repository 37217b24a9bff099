// The secondary windows as the main window and the start-up reach them. The
// dialogs lie above the main window and call into it, so the main window
// reaches them only through this table: the program fills it with the dialogs
// before it registers the window classes, the main window's tests with
// stand-ins.
#pragma once

#include <windows.h>

#include "core/settings/game_config.h"

// A secondary window's class, registered at start-up with its procedure, and
// its opening: owned by `owner` (the main window passes itself), or the open
// one brought forward.
struct SecondaryWindowEntry {
    const wchar_t *className;
    WNDPROC procedure;
    void (*show)(HWND owner);
};

struct SecondaryWindows {
    SecondaryWindowEntry credits, setup, cheats, advanced; // registered in this order
    // The main window's cheats button text, by the cached cheat flags.
    void (*updateCheatsButtonText)();
    // Gives the advanced dialog's language-switched controls their texts in
    // the current language while it is open; ApplyLanguage calls it last.
    void (*applyAdvancedDialogTexts)();
    // While the advanced dialog is open, its controls overwrite their settings
    // in `config`; while it is closed, nothing changes.
    void (*readAdvancedDialogSettings)(GameConfig &config);
};

// Filled before the window classes are registered; empty until then.
extern SecondaryWindows g_secondaryWindows;
