// The secondary windows' tests: a main window made as the launcher makes it,
// in the tests' build folder emptied for each test, and helpers that act as
// the player does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/layout/window_geometry.h"
#include "launcher_folder.h"
#include "recorded_shell_calls.h"

class DialogWindowTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window over the settings and files laid out so far.
    void OpenMain();
    void Settings(const std::string &lines) { PutFile(L"settings.toml", lines); }
    // Settings that choose this language when the main window opens; it sets
    // the current language from them.
    void SettingsInLanguage(const std::wstring &code, const std::string &lines = "");
    std::string SavedSettings() { return ReadBytes(L"settings.toml"); }

    // A click on a control of `window` by its id, as the button sends it.
    static void Command(HWND window, int id);
    static std::wstring Text(HWND window);
    static int Selection(HWND combo);
    static bool Checked(HWND box);
    // The colour a window gives a control's text for WM_CTLCOLORSTATIC.
    static COLORREF StaticTextColour(HWND window, HWND control);
    // A child's rectangle in its parent's client pixels.
    static PixelRect ClientRect(HWND child);
};

inline void PrintTo(const PixelRect &r, std::ostream *out) {
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

// Whether the saved settings hold this line (with its CR LF).
::testing::AssertionResult HasSettingsLine(const std::string &file, const std::string &line);
