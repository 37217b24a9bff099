// The advanced options dialog: its window, its controls and what the main
// window asks of it while it is open.
#pragma once

#include <windows.h>

#include "core/settings/game_config.h"

inline constexpr const wchar_t *kAdvancedClassName = L"HM3AdvancedWindowClass";

// The dialog and its controls: set while it is open, null while it is closed.
extern HWND g_hWndAdvanced;
extern HWND g_hGrpInput, g_hLblRend, g_hComboRenderer, g_hChkPgxpTex, g_hChkAntialiasing, g_hChkPgxpGeom,
    g_hChkSmoothMotion, g_hGrpAudio, g_hChkSpuHq, g_hChkSkipFmv, g_hChkDinput, g_hBtnInput, g_hBtnSaves;

// Opens the dialog owned by `owner`, or brings the open one forward.
void ShowAdvancedDialog(HWND owner);
LRESULT CALLBACK AdvancedWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the dialog's controls that have a global (its picture group box to
// its saves folder button) their texts in the current language, the renderer
// list through FillCombo; skips those whose global is null.
void ApplyAdvancedDialogTexts();
// While the dialog is open, its renderer list and boxes overwrite their
// settings in `config`; while it is closed, nothing changes.
void ReadAdvancedDialogSettings(GameConfig &config);
