// The secondary windows' entry points, recording their calls.
#include "recorded_secondary_windows.h"

#include "secondary_windows.h"

// Replaces the secondary windows with recorders, so that tests can see what the main window asked
// for. The Show functions append a name and the owner and return at once, and the text updates
// only raise a counter. Nothing here clears the records, so a test must reset them before it
// counts.
std::vector<SecondaryWindowCall> g_secondaryWindowCalls;
int g_cheatsButtonTextUpdates = 0;
int g_advancedTextUpdates = 0;

// The handles stay null unless a test sets them, as no control is created here.
HWND g_hWndAdvanced = nullptr;
HWND g_hGrpInput = nullptr, g_hLblRend = nullptr, g_hComboRenderer = nullptr, g_hChkPgxpTex = nullptr,
     g_hChkAntialiasing = nullptr, g_hChkPgxpGeom = nullptr, g_hChkSmoothMotion = nullptr,
     g_hGrpAudio = nullptr, g_hChkSpuHq = nullptr, g_hChkSkipFmv = nullptr, g_hChkDinput = nullptr,
     g_hBtnInput = nullptr, g_hBtnSaves = nullptr;

void ShowSetupDialog(HWND owner) {
    g_secondaryWindowCalls.push_back({L"setup", owner});
}
void ShowAdvancedDialog(HWND owner) {
    g_secondaryWindowCalls.push_back({L"advanced", owner});
}
void ShowCheatsDialog(HWND owner) {
    g_secondaryWindowCalls.push_back({L"cheats", owner});
}
void ShowCreditsDialog(HWND owner) {
    g_secondaryWindowCalls.push_back({L"credits", owner});
}

// The window procedures pass each message to the default handling and record nothing.
LRESULT CALLBACK SetupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
LRESULT CALLBACK AdvancedWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
LRESULT CALLBACK CheatsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}
LRESULT CALLBACK CreditsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

void UpdateCheatsButtonText() {
    ++g_cheatsButtonTextUpdates;
}
void ApplyAdvancedDialogTexts() {
    ++g_advancedTextUpdates;
}
// The settings are left untouched, so values the caller already holds survive.
void ReadAdvancedDialogSettings(GameConfig &) {}
