// The setup wizard, the advanced options, cheats and credits windows in the
// secondary windows' table.
#include "launcher_dialogs.h"

#include "advanced_dialog.h"
#include "cheats_dialog.h"
#include "credits_dialog.h"
#include "setup_wizard.h"

const SecondaryWindows kLauncherDialogs = {
    {kCreditsClassName, CreditsWndProc, ShowCreditsDialog},
    {kSetupClassName, SetupWndProc, ShowSetupDialog},
    {kCheatsClassName, CheatsWndProc, ShowCheatsDialog},
    {kAdvancedClassName, AdvancedWndProc, ShowAdvancedDialog},
    UpdateCheatsButtonText,
    ApplyAdvancedDialogTexts,
    ReadAdvancedDialogSettings,
};
