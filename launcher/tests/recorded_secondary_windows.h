// Stand-ins for the secondary windows in the main window's tests, which the
// test program hands to its main window (kSecondaryWindowsUnderTest): each
// opening and text update is recorded, nothing is shown.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct SecondaryWindowCall {
    std::wstring what; // "setup", "advanced", "cheats", "credits"
    HWND owner;
    bool operator==(const SecondaryWindowCall &) const = default;
};
extern std::vector<SecondaryWindowCall> g_secondaryWindowCalls;
// How often the cheats button and the advanced dialog got their texts.
extern int g_cheatsButtonTextUpdates;
extern int g_advancedTextUpdates;
