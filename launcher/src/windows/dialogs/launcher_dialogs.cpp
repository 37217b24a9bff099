// The setup wizard, the advanced options, cheats and credits windows in the
// secondary windows' table.
#include "windows/dialogs/launcher_dialogs.h"

#include "windows/dialogs/advanced_dialog.h"
#include "windows/dialogs/cheats_dialog.h"
#include "windows/dialogs/credits_dialog.h"
#include "windows/dialogs/setup_wizard.h"

const SecondaryWindows kLauncherDialogs = {
    {kCreditsClassName, CreditsWndProc, ShowCreditsDialog},
    {kSetupClassName, SetupWndProc, ShowSetupDialog},
    {kCheatsClassName, CheatsWndProc, ShowCheatsDialog},
    {kAdvancedClassName, AdvancedWndProc, ShowAdvancedDialog},
    UpdateCheatsButtonText,
    ApplyAdvancedDialogTexts,
    ReadAdvancedDialogSettings,
};
