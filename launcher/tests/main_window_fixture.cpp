// The main window tests' fixture.
#include "main_window_fixture.h"

#include <iterator>

#include "core/texts/language.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/startup.h"
#include "windows/main/status_display.h"

// Each test starts with an emptied build folder, no recorded calls and a guard against stray
// message boxes. Open is a separate step, so that a test can lay out settings and files before the
// window reads them. TearDown turns each stray box into a failure and puts the launcher's globals
// back for the next test.
void MainWindowTest::SetUp() {
    ClearBuildFolder();
    g_secondaryWindowCalls.clear();
    StartAnsweringUnexpectedMessageBoxes();
}

void MainWindowTest::TearDown() {
    if (g_hWndMain && IsWindow(g_hWndMain)) DestroyWindow(g_hWndMain);
    g_hWndMain = nullptr;
    // Pumped while the guard is still on, so a box raised by a leftover message is answered and
    // reported too.
    PumpMessages();
    for (const AnsweredBox &box : StopAnsweringUnexpectedMessageBoxes())
        ADD_FAILURE() << "unexpected message box " << testing::PrintToString(box.title) << ": "
                      << testing::PrintToString(box.text);
    g_currentLang = L"en";
    g_cachedConfig = GameConfig{};
    g_installedCached = false;
}

void MainWindowTest::Open() {
    // Not shown: the tests that look at pixels show it themselves.
    ASSERT_NE(CreateMainWindow(), nullptr);
    PumpMessages();
}

void MainWindowTest::Choose(HWND combo, int item) {
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a player's choice brings
    // is sent by hand.
    SendMessageW(combo, CB_SETCURSEL, item, 0);
    SendMessageW(g_hWndMain, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void MainWindowTest::Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    PumpMessages();
}

std::wstring MainWindowTest::Text(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

std::vector<std::wstring> MainWindowTest::Items(HWND combo) {
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t item[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    return items;
}

int MainWindowTest::Selection(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

::testing::AssertionResult HasLine(const std::string &file, const std::string &line) {
    // The text has to reach the end of a line, but may have other text before it on that line.
    if (file.find(line + "\r\n") != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << line << "\" in:\n" << file;
}
