// The main window's controls: their globals, their table and their command ids.
#pragma once

#include <windows.h>

#include <span>

#include "windows/kit/window_kit.h"

// The main window's controls; null until the main window creates them.
extern HWND g_hLblInstallStatus, g_hBtnOpenSetup, g_hGrpVideo, g_hLblLanguage, g_hComboLanguage,
    g_hLblDisplay, g_hComboDisplay, g_hLblAspect, g_hComboAspect, g_hLblRes, g_hComboInternalRes,
    g_hLblCtrlMode, g_hComboControls, g_hChkSharpFont, g_hChkFastDoors, g_hBtnAdvanced, g_hBtnOpenCheats,
    g_hBtnLaunch, g_hBtnVanteros, g_hBtnCredits, g_hLblLegalNote;

enum MainWindowCommand : int {
    kIdLaunch = 1001,
    kIdAspect = 1005,
    kIdDisplay = 1006,
    kIdQuality = 1008,
    kIdControls = 1010,
    kIdCredits = 1016,
    kIdLanguage = 1020,
    kIdOpenSetup = 1021,
    kIdOpenCheats = 1026,
    kIdFastDoors = 1037,
    kIdSharpFont = 1039,
    kIdAdvanced = 1040,
    kIdVanteros = 1045,
};

// The 21 controls in creation order.
std::span<const ControlRow> MainWindowControls();

// The main window's class and client size.
inline constexpr const wchar_t *kMainClassName = L"EmberlaneLauncherClass";
inline constexpr DWORD kMainWindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
inline constexpr int kMainClientWidth = 544;
inline constexpr int kMainClientHeight = 614;
