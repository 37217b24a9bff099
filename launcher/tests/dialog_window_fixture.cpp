// The secondary windows' tests' fixture.
#include "dialog_window_fixture.h"

#include "core/texts/language.h"
#include "windows/dialogs/advanced_dialog.h"
#include "windows/dialogs/cheats_dialog.h"
#include "windows/dialogs/credits_dialog.h"
#include "windows/dialogs/launcher_dialogs.h"
#include "windows/dialogs/setup_wizard.h"
#include "windows/kit/window_kit.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/startup.h"
#include "windows/main/status_display.h"

// The main window reaches the dialogs themselves, as in the program.
const SecondaryWindows kSecondaryWindowsUnderTest = kLauncherDialogs;

// The recorded calls and the prepared dialog answer are globals that outlive a test; clearing them
// keeps one test from seeing or using what another left.
void DialogWindowTest::SetUp() {
    ClearBuildFolder();
    g_shellCalls.clear();
    g_fileDialogCalls.clear();
    g_fileDialogAnswer.reset();
}

void DialogWindowTest::TearDown() {
    // Secondary windows go before the main window they were opened from. The IsWindow check is
    // needed because a handle may still be set after its window is gone.
    for (HWND window : {g_hWndSetup, g_hWndAdvanced, g_hWndCheats, g_hWndCredits})
        if (window && IsWindow(window)) DestroyWindow(window);
    if (g_hWndMain && IsWindow(g_hWndMain)) DestroyWindow(g_hWndMain);
    g_hWndMain = nullptr;
    // Messages left by the destruction are handled before the globals below are reset, so their
    // handlers run first.
    PumpMessages();
    g_currentLang = L"en";
    g_cachedConfig = GameConfig{};
    g_installedCached = false;
}

void DialogWindowTest::OpenMain() {
    ASSERT_NE(CreateMainWindow(), nullptr);
    PumpMessages();
}

void DialogWindowTest::SettingsInLanguage(const std::wstring &code, const std::string &lines) {
    // Each wide character is narrowed to one char, which works for plain ASCII codes such as
    // `pt-br`. The language line comes first and `lines` follow it unchanged.
    Settings("language = \"" + std::string(code.begin(), code.end()) + "\"\r\n" + lines);
}

void DialogWindowTest::Command(HWND window, int id) {
    // The message carries the id in the low word, the click code in the high word and the
    // control's handle, as a real button sends it. SendMessageW returns once the handler is done;
    // pumping then deals with whatever it posted.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    PumpMessages();
}

std::wstring DialogWindowTest::Text(HWND window) {
    // The extra character makes room for the terminating null. The second call returns the count
    // without it, so resizing to that count trims the null.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

int DialogWindowTest::Selection(HWND combo) {
    // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is selected.
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

bool DialogWindowTest::Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

COLORREF DialogWindowTest::StaticTextColour(HWND window, HWND control) {
    // The window's handler sets the text colour on this device context, so the colour must be read
    // back before the context is released. The brush it returns is not used.
    HDC dc = GetDC(control);
    SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const COLORREF colour = GetTextColor(dc);
    ReleaseDC(control, dc);
    return colour;
}

PixelRect DialogWindowTest::ClientRect(HWND child) {
    RECT rect = {};
    GetWindowRect(child, &rect);
    // Maps both corners from the screen to the parent, so the size below is a plain difference.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

::testing::AssertionResult HasSettingsLine(const std::string &file, const std::string &line) {
    // Including the CR LF fixes the end of the line: `x = 1` is not found in `x = 10`.
    if (file.find(line + "\r\n") != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << line << "\" in:\n" << file;
}
