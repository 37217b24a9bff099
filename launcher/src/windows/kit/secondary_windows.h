// The secondary windows' entry points as the main window and the start-up
// use them. Each window's own file defines them, with its global, on top of
// window_kit.h: OpenSecondaryWindow to open, SecondaryWindowDestroyed and
// SecondaryStaticColour in its window procedure.
#pragma once

#include <windows.h>

#include "game_config.h"

// Each opens its window owned by `owner` (the main window passes itself), or
// brings the open one forward.
void ShowSetupDialog(HWND owner);
void ShowAdvancedDialog(HWND owner);
void ShowCheatsDialog(HWND owner);
void ShowCreditsDialog(HWND owner);

// Registered at start-up with the window classes HM3SetupWindowClass,
// HM3AdvancedWindowClass, HM3CheatsWindowClass and HM3CreditsWindowClass.
LRESULT CALLBACK SetupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK AdvancedWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CheatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK CreditsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr const wchar_t *kCreditsClassName = L"HM3CreditsWindowClass";
inline constexpr const wchar_t *kSetupClassName = L"HM3SetupWindowClass";
inline constexpr const wchar_t *kCheatsClassName = L"HM3CheatsWindowClass";
inline constexpr const wchar_t *kAdvancedClassName = L"HM3AdvancedWindowClass";

// The main window's cheats button text, by the cached cheat flags.
void UpdateCheatsButtonText();

// The advanced options dialog and its controls: set while it is open, null
// while it is closed. GetGuiConfig reads the controls while they exist.
extern HWND g_hWndAdvanced;
extern HWND g_hGrpInput, g_hLblRend, g_hComboRenderer, g_hChkPgxpTex, g_hChkAntialiasing, g_hChkPgxpGeom,
    g_hChkSmoothMotion, g_hGrpAudio, g_hChkSpuHq, g_hChkSkipFmv, g_hChkDinput, g_hBtnInput, g_hBtnSaves;

// Gives the advanced dialog's controls that have a global (its picture group
// box to its saves folder button) their texts in the current language, the
// renderer list through FillCombo; skips those whose global is null.
// ApplyLanguage calls it last.
void ApplyAdvancedDialogTexts();
// While the advanced dialog is open, its renderer list and boxes overwrite
// their settings in `config`; while it is closed, nothing changes.
void ReadAdvancedDialogSettings(GameConfig &config);
