// The install status label, the setup button and the sharp-font box: the
// core's decisions shown on the main window.
#include "windows/main/status_display.h"

#include "core/installation/install_status.h"
#include "core/sharp_font/sharp_font_text.h"
#include "system/win32_installation.h"
#include "system/win32_settings.h"
#include "windows/kit/control_calls.h"
#include "windows/main/main_window_controls.h"

bool g_installedCached = false;

void UpdateInstallStatusUI() {
    if (!g_hLblInstallStatus || !g_hBtnOpenSetup) return;
    g_installedCached = CheckInstallationStatus().ready;
    SetText(g_hLblInstallStatus, InstallStatusLabelText(g_installedCached));
    SetText(g_hBtnOpenSetup, InstallStatusButtonText(g_installedCached));
    // Repainted in the colour of the new state.
    InvalidateRect(g_hLblInstallStatus, nullptr, TRUE);
}

void UpdateSharpFontText() {
    if (!g_hChkSharpFont) return;
    const bool installed = HdPackageInstalled();
    if (!installed) EnableWindow(g_hChkSharpFont, FALSE);
    // The dumps are looked at only when the box is ticked and can be used.
    const bool ticked = installed && Checked(g_hChkSharpFont);
    const SharpFontBoxState state = ChooseSharpFontBoxState(installed, ticked, ticked && FontDumpReady());
    SetText(g_hChkSharpFont, SharpFontBoxText(state));
}
