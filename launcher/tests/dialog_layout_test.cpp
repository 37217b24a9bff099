// Each secondary window as laid out and as drawn: its control table (class,
// id, style, rectangle, font, order) and its pixels where the layout fixes a
// colour (the button face behind the texts, the texts, the setup statuses).
#include "control_table.h"
#include "dialog_window_fixture.h"
#include "window_pixels.h"
#include "windows/dialogs/advanced_dialog.h"
#include "windows/dialogs/cheats_dialog.h"
#include "windows/dialogs/credits_dialog.h"
#include "windows/dialogs/setup_wizard.h"
#include "windows/kit/window_kit.h"

#include <functional>

namespace {

// BS_PUSHBUTTON is 0, so in a row this demands that the kind bits are clear and the tab stop is
// set.
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;

// A text is drawn in its colour when a good part of its strokes has it exactly
// (the rest are smoothed edges).
constexpr int kStrokePixels = 10;

// The push buttons draw their faces, all alike and apart from the window's
// background; every listed text shows in the window-text colour.
void ExpectDrawn(HWND window, std::initializer_list<HWND> buttons, std::initializer_list<HWND> texts) {
    // One capture serves all checks below, so the colours compared come from the same moment.
    const WindowPixels drawn(window);
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    // A point in the corner margin: the controls in this file's tables start at least 14 pixels
    // from the left and 12 from the top.
    EXPECT_EQ(drawn.At(2, 2), background) << "background";
    // The first button supplies the reference colour, so the list must not be empty. The sample is
    // taken 6 pixels in from the left edge at half height, inside the border and to the left of
    // the centred text.
    const RECT first = AreaInParent(*buttons.begin());
    const COLORREF face = drawn.At(first.left + 6, (first.top + first.bottom) / 2);
    for (HWND button : buttons) {
        const RECT area = AreaInParent(button);
        EXPECT_EQ(drawn.At(area.left + 6, (area.top + area.bottom) / 2), face) << GetDlgCtrlID(button);
        // More than ten pixels of the exact colour are needed, so a blank button or one drawn in
        // another colour fails.
        EXPECT_GT(drawn.Count(area, GetSysColor(COLOR_BTNTEXT)), kStrokePixels) << GetDlgCtrlID(button);
    }
    for (HWND text : texts)
        EXPECT_GT(drawn.Count(AreaInParent(text), GetSysColor(COLOR_WINDOWTEXT)), kStrokePixels)
            << AreaInParent(text).left << "," << AreaInParent(text).top;
}

class DialogLayoutTest : public DialogWindowTest {
  protected:
    // `window` is a reference to the dialog's global and is read only after `show` has had the
    // chance to fill it; passed by value it would still hold the handle from before the call. The
    // main window is opened first because it is handed to `show`.
    void Open(void (*show)(HWND), HWND &window) {
        OpenMain();
        show(g_hWndMain);
        PumpMessages();
        // A failure here ends `Open` alone, and the test's own checks still run.
        ASSERT_NE(window, nullptr);
    }
};

TEST_F(DialogLayoutTest, AdvancedOptions) {
    Open(ShowAdvancedDialog, g_hWndAdvanced);
    // The last three buttons have no global, so their rows rely on creation order and id. The
    // combo box has height 0, which leaves its height unchecked. Columns line up: the group box
    // ends at 14 + 512 = 526, as does the last button at 400 + 126.
    const ExpectedControl rows[] = {
        {&g_hGrpInput, L"Button", BS_GROUPBOX, 14, 14, 512, 182, 0, &g_hFontBold},
        {&g_hLblRend, L"Static", SS_LEFT, 28, 43, 140, 20, 0, &g_hFontBody},
        {&g_hComboRenderer, L"ComboBox", CBS_DROPDOWNLIST | WS_TABSTOP, 176, 40, 336, 0, 1007, &g_hFontBody},
        {&g_hChkPgxpTex, L"Button", kBox, 28, 76, 490, 22, 1012, &g_hFontBody},
        {&g_hChkAntialiasing, L"Button", kBox, 28, 102, 490, 22, 1015, &g_hFontBody},
        {&g_hChkPgxpGeom, L"Button", kBox, 28, 128, 490, 22, 1011, &g_hFontBody},
        {&g_hChkSmoothMotion, L"Button", kBox, 28, 154, 490, 22, 1044, &g_hFontBody},
        {&g_hGrpAudio, L"Button", BS_GROUPBOX, 14, 208, 512, 152, 0, &g_hFontBold},
        {&g_hChkSpuHq, L"Button", kBox, 28, 232, 490, 22, 1014, &g_hFontBody},
        {&g_hChkSkipFmv, L"Button", kBox, 28, 258, 490, 22, 1013, &g_hFontBody},
        {&g_hChkDinput, L"Button", kBox, 28, 284, 490, 22, 1038, &g_hFontBody},
        {&g_hBtnInput, L"Button", kPush, 28, 316, 236, 30, 1004, &g_hFontBody},
        {&g_hBtnSaves, L"Button", kPush, 276, 316, 236, 30, 1003, &g_hFontBody},
        {nullptr, L"Button", kPush, 14, 374, 170, 32, 1043, &g_hFontBody},
        {nullptr, L"Button", kDefault, 266, 374, 126, 32, 1041, &g_hFontBold},
        {nullptr, L"Button", kPush, 400, 374, 126, 32, 1042, &g_hFontBody},
    };
    ExpectControls(g_hWndAdvanced, rows);
    // The table compares only the bits a row names, the kind bits and the tab stop, so a style
    // that must be absent needs its own check.
    EXPECT_FALSE(GetWindowLongPtrW(g_hComboRenderer, GWL_STYLE) & WS_VSCROLL) << "no scroll bar";
    // The three buttons without globals are fetched by the ids in their rows.
    ExpectDrawn(g_hWndAdvanced,
                {g_hBtnInput, g_hBtnSaves, GetDlgItem(g_hWndAdvanced, 1043), GetDlgItem(g_hWndAdvanced, 1041),
                 GetDlgItem(g_hWndAdvanced, 1042)},
                {g_hLblRend, g_hChkPgxpTex, g_hChkDinput});
}

TEST_F(DialogLayoutTest, Cheats) {
    Open(ShowCheatsDialog, g_hWndCheats);
    // The button row fills the width of the group box with gaps of 12: 18 + 160 + 12 = 190, 190 +
    // 184 + 12 = 386, and 386 + 160 = 546 = 18 + 528. SS_CENTER on the hotkey line is a kind
    // value, so a left-aligned label there would fail.
    const ExpectedControl rows[] = {
        {&g_hLblCheatsTitle, L"Static", SS_LEFT, 20, 14, 520, 24, 0, &g_hFontBold},
        {&g_hLblCheatsSub, L"Static", SS_LEFT, 20, 36, 526, 34, 0, &g_hFontSmall},
        {&g_hGrpCheatsList, L"Button", BS_GROUPBOX, 18, 76, 528, 140, 0, &g_hFontBold},
        {&g_hChkCheatHealth, L"Button", kBox, 32, 102, 500, 24, 1030, &g_hFontBody},
        {&g_hChkCheatAmmo, L"Button", kBox, 32, 136, 500, 24, 1031, &g_hFontBody},
        {&g_hChkCheatRibbons, L"Button", kBox, 32, 170, 500, 24, 1032, &g_hFontBody},
        {&g_hLblCheatsHotkeys, L"Static", SS_CENTER, 18, 224, 528, 20, 0, &g_hFontSmall},
        {&g_hBtnCheatsReset, L"Button", kPush, 18, 256, 160, 36, 1028, &g_hFontBody},
        {&g_hBtnCheatsSave, L"Button", kDefault, 190, 256, 184, 36, 1027, &g_hFontBold},
        {&g_hBtnCheatsClose, L"Button", kPush, 386, 256, 160, 36, 1029, &g_hFontBody},
    };
    ExpectControls(g_hWndCheats, rows);
    ExpectDrawn(g_hWndCheats, {g_hBtnCheatsReset, g_hBtnCheatsSave, g_hBtnCheatsClose},
                {g_hLblCheatsTitle, g_hLblCheatsSub, g_hLblCheatsHotkeys, g_hChkCheatAmmo});
}

TEST_F(DialogLayoutTest, Credits) {
    Open(ShowCreditsDialog, g_hWndCredits);
    // An edit control has no kind mask in the table check, so each of these bits must be present,
    // but an extra edit style would go unnoticed.
    const DWORD text =
        ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_TABSTOP;
    const ExpectedControl rows[] = {
        {&g_hLblCreditsTitle, L"Static", SS_LEFT, 18, 12, 684, 22, 0, &g_hFontBold},
        {&g_hLblCreditsSub, L"Static", SS_LEFT, 18, 34, 684, 18, 0, &g_hFontSmall},
        {&g_hEditCredits, L"Edit", text, 18, 56, 684, 546, 0, &g_hFontBody, WS_EX_CLIENTEDGE},
        {&g_hBtnCreditsCopy, L"Button", kPush, 18, 610, 180, 32, 1018, &g_hFontBody},
        {&g_hBtnCreditsCorvane, L"Button", kPush, 206, 610, 190, 32, 1019, &g_hFontBody},
        {&g_hBtnCreditsClose, L"Button", kDefault, 582, 610, 120, 32, 1017, &g_hFontBold},
    };
    // As the first WM_SIZE placed them for the 720 x 650 client area.
    ExpectControls(g_hWndCredits, rows);
    // The edit control is listed with the labels because its text, too, is expected in the
    // window-text colour.
    ExpectDrawn(g_hWndCredits, {g_hBtnCreditsCopy, g_hBtnCreditsCorvane, g_hBtnCreditsClose},
                {g_hLblCreditsTitle, g_hLblCreditsSub, g_hEditCredits});
}

TEST_F(DialogLayoutTest, SetupWizard) {
    Open(ShowSetupDialog, g_hWndSetup);
    // An edit control takes its border over and clears WS_BORDER: not checked.
    const DWORD path = ES_READONLY | ES_AUTOHSCROLL;
    const DWORD log = WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
    // The BIOS and disc blocks are the same layout moved down by 96: 84 to 180, 108 to 204 and 130
    // to 226. A style of 0 on a label still demands SS_LEFT, whose value is 0, and WS_TABSTOP
    // alone on a button demands a plain push button.
    const ExpectedControl rows[] = {
        {&g_hLblSetupTitle, L"Static", 0, 20, 14, 600, 26, 0, &g_hFontTitle},
        {&g_hLblSetupSub, L"Static", 0, 20, 42, 600, 36, 0, &g_hFontSmall},
        {&g_hGrpSetupBios, L"Button", BS_GROUPBOX, 18, 84, 604, 88, 0, &g_hFontBold},
        {&g_hLblSetupBiosStatus, L"Static", 0, 32, 108, 430, 18, 0, &g_hFontBold},
        {&g_hEditSetupBiosPath, L"Edit", path, 32, 130, 430, 26, 0, &g_hFontBody},
        {&g_hBtnSetupBrowseBios, L"Button", WS_TABSTOP, 470, 130, 140, 26, 1022, &g_hFontBody},
        {&g_hGrpSetupDisc, L"Button", BS_GROUPBOX, 18, 180, 604, 88, 0, &g_hFontBold},
        {&g_hLblSetupDiscStatus, L"Static", 0, 32, 204, 430, 18, 0, &g_hFontBold},
        {&g_hEditSetupDiscPath, L"Edit", path, 32, 226, 430, 26, 0, &g_hFontBody},
        {&g_hBtnSetupBrowseDisc, L"Button", WS_TABSTOP, 470, 226, 140, 26, 1023, &g_hFontBody},
        {&g_hGrpSetupLog, L"Button", BS_GROUPBOX, 18, 276, 604, 214, 0, &g_hFontBold},
        {&g_hEditSetupLog, L"Edit", log, 32, 300, 576, 178, 0, &g_hFontBody},
        {&g_hBtnSetupStart, L"Button", kDefault, 18, 500, 390, 42, 1024, &g_hFontBold},
        {&g_hBtnSetupClose, L"Button", WS_TABSTOP, 420, 500, 202, 42, 1025, &g_hFontBold},
    };
    ExpectControls(g_hWndSetup, rows);
    // The two status labels are left out because they have a colour of their own, checked below.
    ExpectDrawn(g_hWndSetup,
                {g_hBtnSetupBrowseBios, g_hBtnSetupBrowseDisc, g_hBtnSetupStart, g_hBtnSetupClose},
                {g_hLblSetupTitle, g_hLblSetupSub});
    // Nothing installed: both statuses in the warning colour.
    const WindowPixels drawn(g_hWndSetup);
    // The build folder was emptied in SetUp and no files were put there, so both parts count as
    // missing.
    EXPECT_GT(drawn.Count(AreaInParent(g_hLblSetupBiosStatus), RGB(190, 80, 0)), kStrokePixels);
    EXPECT_GT(drawn.Count(AreaInParent(g_hLblSetupDiscStatus), RGB(190, 80, 0)), kStrokePixels);
}

} // namespace
