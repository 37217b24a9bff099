// The install status label, the setup button and the sharp-font box: the
// core's decisions shown on the main window.
#pragma once

// The ready flag of the last UpdateInstallStatusUI; colours the status label.
extern bool g_installedCached;

// Runs the installation check and shows its result on the status label and
// the setup button; does nothing before they exist.
void UpdateInstallStatusUI();
// The sharp-font box's text and enabled state; does nothing before it exists.
void UpdateSharpFontText();
