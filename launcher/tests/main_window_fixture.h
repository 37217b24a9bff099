// A main window made as the launcher makes it, in a build folder emptied for
// each test, with helpers that act as the player does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher_folder.h"
#include "recorded_secondary_windows.h"
#include "windows/kit/window_kit.h"
#include "windows/main/main_window_controls.h"

class MainWindowTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window over the settings and files laid out so far.
    void Open();
    void Settings(const std::string &lines) { PutFile(L"settings.toml", lines); }
    std::string SavedSettings() { return ReadBytes(L"settings.toml"); }

    // The list's new selection, notified as a player's choice is.
    void Choose(HWND combo, int item);
    // A click on a button or a check box.
    void Click(HWND button);
    static std::wstring Text(HWND window);
    static std::vector<std::wstring> Items(HWND combo);
    static int Selection(HWND combo);
};

// Whether the saved settings hold this line (with its CR LF).
::testing::AssertionResult HasLine(const std::string &file, const std::string &line);
