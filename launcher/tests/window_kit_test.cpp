// The shared window kit on real windows: fonts, control tables, and the
// secondary windows' opening, centring and closing.
#include "windows/kit/window_kit.h"

#include <gtest/gtest.h>

#include "core/layout/window_geometry.h"
#include "launcher_folder.h"

namespace {

// Exercises the window kit by creating real windows and asking Win32 what came out. The
// SecondaryWindows tests share one registered class, whose procedure passes its messages to
// SecondaryWindowProc with kTestHandlers; that table carries the address of g_testSecondary, the
// handle the tests open and inspect. The fixture's TearDown destroys whatever a test leaves open.
// The font and control-table tests create the launcher fonts first and delete them at the end,
// since those handles are globals that outlive a test.
HWND g_testSecondary = nullptr;
int g_secondaryCreations = 0;

// The creation handler counts its calls, so a test can tell whether a second opening built another
// window.
const SecondaryWindowHandlers kTestHandlers = {
    &g_testSecondary, {}, [](HWND) { ++g_secondaryCreations; }, [](HWND, int) {}, -1};

// A window class takes a plain WNDPROC, which has no room for a handler table; this function binds
// the table to the class.
LRESULT CALLBACK TestSecondaryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SecondaryWindowProc(kTestHandlers, window, message, wParam, lParam);
}

// 300 by 200 is the client area; caption and frame are added outside it.
const SecondaryWindowLayout kTestWindow = {L"KitTestSecondary", WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 200};

class SecondaryWindows : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = TestSecondaryProc;
        windowClass.hInstance = g_hInst;
        windowClass.lpszClassName = kTestWindow.className;
        RegisterClassExW(&windowClass);
    }
    void SetUp() override { g_secondaryCreations = 0; }
    // The secondary window goes before its owner, since destroying an owner also destroys the
    // windows it owns.
    void TearDown() override {
        if (g_testSecondary) DestroyWindow(g_testSecondary);
        if (g_hWndMain) DestroyWindow(g_hWndMain);
        // Nothing else resets this global for a STATIC owner, and the next TearDown would pass the
        // dead handle to DestroyWindow again.
        g_hWndMain = nullptr;
        PumpMessages();
    }
    // An owner standing in for the main window, at a chosen place.
    HWND MakeOwner(int x, int y) {
        // Without WS_VISIBLE the owner is not shown, yet its rectangle and enabled state can be
        // read. Storing it in the global lets TearDown find it.
        g_hWndMain = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, x, y, 560, 650, nullptr,
                                     nullptr, g_hInst, nullptr);
        return g_hWndMain;
    }
    static RECT RectOf(HWND window) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return rect;
    }
};

TEST_F(SecondaryWindows, OpenCentredOnTheOwnerWhichStaysDisabledUntilTheyClose) {
    HWND owner = MakeOwner(200, 100);
    OpenSecondaryWindow(g_testSecondary, kTestWindow, L"Test window", owner);
    ASSERT_NE(g_testSecondary, nullptr);
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_TRUE(IsWindowVisible(g_testSecondary));
    EXPECT_EQ(GetWindow(g_testSecondary, GW_OWNER), owner);

    RECT client = {};
    GetClientRect(g_testSecondary, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    const RECT outer = RectOf(g_testSecondary);
    const RECT ownerRect = RectOf(owner);
    // The expected place comes from the measured rectangles, because frame sizes depend on the
    // system. With an outer width of 306 and the owner at 200, for instance, it would be 200 +
    // (560 - 306) / 2 = 327.
    EXPECT_EQ(outer.left,
              CentredStart(ownerRect.left, ownerRect.right - ownerRect.left, outer.right - outer.left));
    EXPECT_EQ(outer.top,
              CentredStart(ownerRect.top, ownerRect.bottom - ownerRect.top, outer.bottom - outer.top));
    wchar_t title[64] = {};
    GetWindowTextW(g_testSecondary, title, 64);
    EXPECT_STREQ(title, L"Test window");
    EXPECT_TRUE(GetWindowLongPtrW(g_testSecondary, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    // SendMessageW returns after the window procedure has handled the message, so the effects can
    // be checked without a message loop.
    SendMessageW(g_testSecondary, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_testSecondary, nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(SecondaryWindows, ASecondOpeningCreatesNothing) {
    HWND owner = MakeOwner(200, 100);
    OpenSecondaryWindow(g_testSecondary, kTestWindow, L"first", owner);
    HWND first = g_testSecondary;
    OpenSecondaryWindow(g_testSecondary, kTestWindow, L"second", owner);
    EXPECT_EQ(g_testSecondary, first);
    EXPECT_EQ(g_secondaryCreations, 1);
    // With a null parent this searches top-level windows, starting behind the first one in Z
    // order.
    EXPECT_EQ(FindWindowExW(nullptr, first, kTestWindow.className, nullptr), nullptr);
}

TEST_F(SecondaryWindows, AnOwnerPastTheScreenEdgePutsThemAtZero) {
    // Even at the bare client size the centred place would be -400 + (560 - 300) / 2 = -270 and
    // -300 + (650 - 200) / 2 = -75. A frame only lowers both, so both coordinates must be raised
    // to 0.
    HWND owner = MakeOwner(-400, -300);
    OpenSecondaryWindow(g_testSecondary, kTestWindow, L"edge", owner);
    const RECT outer = RectOf(g_testSecondary);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
}

TEST_F(SecondaryWindows, StaticControlsTakeTheSystemColours) {
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT brush = SecondaryStaticColour(dc);
    // GetSysColorBrush hands out a brush owned by the system, so comparing handles is enough and
    // nothing has to be deleted.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
    DeleteDC(dc);
}

TEST(LauncherFonts, SegoeUiInFourSizesAndWeights) {
    CreateLauncherFonts();
    struct FontCase {
        HFONT font;
        FontRole role;
        LONG height, weight;
    };
    const FontCase cases[] = {{g_hFontTitle, FontRole::Title, 22, 700},
                              {g_hFontBody, FontRole::Body, 14, 400},
                              {g_hFontBold, FontRole::Bold, 14, 700},
                              {g_hFontSmall, FontRole::Small, 12, 400}};
    for (const FontCase &c : cases) {
        ASSERT_NE(c.font, nullptr);
        // The role must give the very handle in the global, not merely an equal font.
        EXPECT_EQ(LauncherFont(c.role), c.font);
        LOGFONTW font = {};
        ASSERT_EQ(GetObjectW(c.font, sizeof font, &font), static_cast<int>(sizeof font));
        // The sign counts: a positive lfHeight asks for a cell height, a negative one for a
        // character height.
        EXPECT_EQ(font.lfHeight, c.height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_STREQ(font.lfFaceName, L"Segoe UI");
        EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfPitchAndFamily, DEFAULT_PITCH | FF_SWISS);
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
    }
    DeleteLauncherFonts();
    EXPECT_EQ(g_hFontTitle, nullptr);
    EXPECT_EQ(g_hFontSmall, nullptr);
}

TEST(ControlTables, CreateEachRowWithItsTextInTheLanguageFontAndGlobal) {
    CreateLauncherFonts();
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                  g_hInst, nullptr);
    HWND label = nullptr, button = nullptr;
    constexpr LocalisedText kLabel = {L"Games", L"Juegos", L"Jogos Léo"};
    // The label row leaves its trailing members out; the button row spells them out to reach the
    // extended style, and has a null text to cover that case.
    const ControlRow rows[] = {
        {L"STATIC", SS_LEFT, 10, 12, 200, 20, 0, FontRole::Small, &label, &kLabel},
        {L"BUTTON",
         BS_PUSHBUTTON | WS_TABSTOP,
         10,
         40,
         120,
         30,
         1234,
         FontRole::Bold,
         &button,
         nullptr,
         {},
         nullptr,
         WS_EX_CLIENTEDGE},
    };
    g_currentLang = L"pt-br";
    CreateControls(parent, rows, InitialTexts::FromTable);
    // Set back before the first assertion, so that an ASSERT leaving the test early cannot pass
    // Portuguese on to later tests.
    g_currentLang = L"en";
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    wchar_t text[32] = {};
    GetWindowTextW(label, text, 32);
    EXPECT_STREQ(text, L"Jogos Léo");
    GetWindowTextW(button, text, 32);
    EXPECT_STREQ(text, L"") << "a row without a text gets an empty one";
    EXPECT_EQ(GetDlgCtrlID(button), 1234);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), g_hFontSmall);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), g_hFontBold);
    EXPECT_TRUE(GetWindowLongPtrW(button, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLongPtrW(button, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Takes the child controls with it, before the fonts they were given are deleted.
    DestroyWindow(parent);
    DeleteLauncherFonts();
}

} // namespace
