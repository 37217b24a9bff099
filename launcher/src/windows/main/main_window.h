// The main window: its controls, the reading of the controls into the
// settings and the saving of every change, the texts of all controls, and the
// game start.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "game_config.h"

// The main window's controls; null until the main window creates them.
extern HWND g_hLblInstallStatus, g_hBtnOpenSetup, g_hGrpVideo, g_hLblLanguage, g_hComboLanguage,
    g_hLblDisplay, g_hComboDisplay, g_hLblAspect, g_hComboAspect, g_hLblRes, g_hComboInternalRes,
    g_hLblCtrlMode, g_hComboControls, g_hChkSharpFont, g_hChkFastDoors, g_hBtnAdvanced, g_hBtnOpenCheats,
    g_hBtnLaunch, g_hBtnVanteros, g_hBtnCredits, g_hLblLegalNote;

// The ready flag of the last UpdateInstallStatusUI; colours the status label.
extern bool g_installedCached;

// The settings as the windows show them: the cached copy overwritten by the
// main window's controls and, while it is open, the advanced dialog's.
GameConfig GetGuiConfig();
// g_cachedConfig = GetGuiConfig(), then saved; a failed save is not reported.
void CommitConfig();

// Runs the installation check and shows its result on the status label and
// the setup button; does nothing before they exist.
void UpdateInstallStatusUI();
// The sharp-font box's text and enabled state; does nothing before it exists.
void UpdateSharpFontText();

// Gives every control of the main window and of the advanced dialog its text
// in the current language. Callers pass g_currentLang.
void ApplyLanguage(const std::wstring &language);

// Starts the game runtime (bonus: the bonus mode), or offers the setup
// wizard when the installation is not complete.
void LaunchGame(bool bonus);

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
