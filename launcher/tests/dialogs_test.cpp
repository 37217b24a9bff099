// The advanced options, cheats and credits windows over a real main window:
// what they show, what they save (on OK or Save only), and what they hand to
// the shell and the clipboard.
#include "core/layout/credits_layout.h"
#include "core/texts/advanced_texts.h"
#include "core/texts/credits_text.h"
#include "core/texts/language.h"
#include "dialog_window_fixture.h"
#include "window_pixels.h"
#include "windows/dialogs/advanced_dialog.h"
#include "windows/dialogs/cheats_dialog.h"
#include "windows/dialogs/credits_dialog.h"
#include "windows/kit/window_kit.h"
#include "windows/main/gui_config_win32.h"
#include "windows/main/main_window_controls.h"

namespace {

// Control ids within the advanced options dialog, sent to it through Command in place of a mouse
// click.
constexpr int kIdOk = 1041, kIdCancel = 1042, kIdRestoreDefaults = 1043;

// Holds the one helper that its tests share. A test stores its settings first and calls Open
// afterwards, so both windows start from them.
class AdvancedDialogTest : public DialogWindowTest {
  protected:
    // The main window has to exist first, since the dialog is given it as its owner argument. A
    // failed ASSERT_NE leaves only this helper, not the test that called it.
    void Open() {
        OpenMain();
        ShowAdvancedDialog(g_hWndMain);
        PumpMessages();
        ASSERT_NE(g_hWndAdvanced, nullptr);
    }
};

// `stored` is the text put in the settings before the windows open, `shown` the list index
// expected for it, and `saved` the text expected after OK.
struct RendererCase {
    const char *name;
    const char *stored;
    int shown;
    const char *saved;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const RendererCase &c, std::ostream *out) {
    *out << c.name;
}

class AdvancedRenderer : public AdvancedDialogTest, public testing::WithParamInterface<RendererCase> {};

// Follows one value through a full round trip, from the file to the list and back to the file.
// Text that is not in the list is replaced on OK: "vulkan" shows entry 0 and is saved as "opengl".
TEST_P(AdvancedRenderer, ShownAndSavedOnOk) {
    Settings(std::string("renderer = \"") + GetParam().stored + "\"\r\n");
    Open();
    EXPECT_EQ(Selection(g_hComboRenderer), GetParam().shown);
    Command(g_hWndAdvanced, kIdOk);
    EXPECT_EQ(g_hWndAdvanced, nullptr);
    EXPECT_TRUE(
        HasSettingsLine(SavedSettings(), std::string("renderer            = \"") + GetParam().saved + "\""));
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Values, AdvancedRenderer,
                         testing::Values(RendererCase{"OpenGl", "opengl", 0, "opengl"},
                                         RendererCase{"Software", "software", 1, "software"},
                                         RendererCase{"OtherText", "vulkan", 0, "opengl"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Sets three check boxes in the file and leaves the texturing one out, so both stored values and a
// default are seen in the controls.
TEST_F(AdvancedDialogTest, ShowsTheCachedSettingsAndTheirTexts) {
    SettingsInLanguage(L"pt-br",
                       "smooth_motion = true\r\nantialiasing = false\r\ndirectinput_joysticks = true\r\n");
    Open();
    // The main window stays disabled for as long as the dialog is open, which makes the dialog
    // modal.
    EXPECT_FALSE(IsWindowEnabled(g_hWndMain));
    EXPECT_EQ(Text(g_hWndAdvanced), L"Opções avançadas");
    EXPECT_TRUE(Checked(g_hChkSmoothMotion));
    EXPECT_FALSE(Checked(g_hChkAntialiasing));
    EXPECT_TRUE(Checked(g_hChkDinput));
    EXPECT_TRUE(Checked(g_hChkPgxpTex)); // its default
    EXPECT_EQ(Text(g_hGrpAudio), L"  Som e controle  ");
    EXPECT_EQ(Text(g_hBtnSaves), L"Abrir pasta dos saves");
    EXPECT_EQ(Text(GetDlgItem(g_hWndAdvanced, kIdRestoreDefaults)), L"Restaurar padrões");
    EXPECT_EQ(Text(GetDlgItem(g_hWndAdvanced, kIdCancel)), L"Cancelar");
    // CB_GETLBTEXT takes no buffer length, so the array must have room for the longest possible
    // entry and its terminator. The text expected here has 30 characters.
    wchar_t item[128] = {};
    SendMessageW(g_hComboRenderer, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"Software (sem GPU, mais lento)");
    RECT client = {};
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    GetClientRect(g_hWndAdvanced, &client);
    EXPECT_EQ(client.right, 540);
    EXPECT_EQ(client.bottom, 424);
}

TEST_F(AdvancedDialogTest, OkWithoutAChangeStillWritesTheSettings) {
    Open();
    // Removing the file after the windows have opened means that only a write made by OK can bring
    // it back.
    DeleteFileW(InBuildFolder(L"settings.toml").c_str());
    Command(g_hWndAdvanced, kIdOk);
    EXPECT_TRUE(FileExists(L"settings.toml"));
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
}

// Runs once with the Cancel button and once with the close box, because both ways out must drop
// the change and clear the window handles.
TEST_F(AdvancedDialogTest, CancelAndTheCloseBoxSaveNothing) {
    Settings("spu_hq = true\r\n");
    for (bool closeBox : {false, true}) {
        Open();
        // Read after Open, so anything written while the windows open is already part of the text
        // compared later.
        const std::string before = SavedSettings();
        // The stored value is true, so one click clears the box and gives the dialog an unsaved
        // change to lose.
        SendMessageW(g_hChkSpuHq, BM_CLICK, 0, 0);
        EXPECT_FALSE(Checked(g_hChkSpuHq));
        if (closeBox)
            SendMessageW(g_hWndAdvanced, WM_CLOSE, 0, 0);
        else
            Command(g_hWndAdvanced, kIdCancel);
        PumpMessages();
        EXPECT_EQ(g_hWndAdvanced, nullptr);
        // The control handles must go back to null along with the window's own. Code that tests
        // them would otherwise use windows that no longer exist.
        EXPECT_EQ(g_hComboRenderer, nullptr);
        EXPECT_EQ(g_hBtnSaves, nullptr);
        EXPECT_EQ(SavedSettings(), before);
        EXPECT_TRUE(g_cachedConfig.spu_hq);
        // Once it is closed, the dialog's settings come from the cache.
        EXPECT_TRUE(GetGuiConfig().spu_hq);
        // The next round's Open makes a new main window, so this one has to go first. Nothing was
        // saved, so the second round starts from the same settings.
        DestroyWindow(g_hWndMain);
        PumpMessages();
    }
}

// Settings far from the defaults in both windows.
constexpr char kNonDefaults[] = "fullscreen = 0\r\naspect_ratio = \"4:3\"\r\ninternal_resolution = \"4k\"\r\n"
                                "modern_controls = true\r\nfast_doors = false\r\nrenderer = \"software\"\r\n"
                                "perspective_texturing = false\r\nauto_skip_fmv = true\r\nspu_hq = true\r\n"
                                "modern_turn_speed = 120\r\ninfinite_ammo = true\r\n";

// Restore Defaults also resets the controls of the main window behind the dialog. Cancel then
// leaves the file alone but does not put those controls back to the stored values.
TEST_F(AdvancedDialogTest, RestoreDefaultsThenCancelChangesControlsOnly) {
    Settings(kNonDefaults);
    Open();
    const std::string before = SavedSettings();
    Command(g_hWndAdvanced, kIdRestoreDefaults);
    EXPECT_EQ(Selection(g_hComboRenderer), 0);
    EXPECT_TRUE(Checked(g_hChkPgxpTex));
    EXPECT_FALSE(Checked(g_hChkSpuHq));
    Command(g_hWndAdvanced, kIdCancel);
    EXPECT_EQ(SavedSettings(), before);
    // Entry 1 is the full screen choice, the default, although the file says `fullscreen = 0`. The
    // entries checked next are likewise the defaults and not the stored 4:3, 4k and modern
    // controls.
    EXPECT_EQ(Selection(g_hComboDisplay), 1);
    EXPECT_EQ(Selection(g_hComboAspect), 0);
    EXPECT_EQ(Selection(g_hComboInternalRes), 0);
    EXPECT_EQ(Selection(g_hComboControls), 0);
    EXPECT_FALSE(Checked(g_hChkSharpFont));
    EXPECT_TRUE(Checked(g_hChkFastDoors));
}

// OK after a restore writes the settings of both windows. The turn speed of 120 and the ammo cheat
// have to survive, since the restore does not cover them.
TEST_F(AdvancedDialogTest, RestoreDefaultsThenOkSavesDefaultsButKeepsTurnSpeedAndCheats) {
    SettingsInLanguage(L"es", kNonDefaults);
    Open();
    Command(g_hWndAdvanced, kIdRestoreDefaults);
    Command(g_hWndAdvanced, kIdOk);
    const std::string saved = SavedSettings();
    // The blanks before each equals sign are part of the expected text and differ from key to key,
    // as in `spu_hq = false` and `fullscreen          = 1`.
    for (const char *line :
         {"fullscreen          = 1", "aspect_ratio        = \"16:9\"", "renderer            = \"opengl\"",
          "internal_resolution = \"1080p\"", "perspective_texturing = true", "spu_hq = false",
          "fast_doors          = true", "modern_controls     = false", "modern_turn_speed   = 120",
          "infinite_ammo         = true"})
        EXPECT_TRUE(HasSettingsLine(saved, line));
}

// Command 1004 opens the key file in Notepad and 1003 opens the saves folder. The calls are
// compared as one list, so their order, their owner window and the absence of further calls are
// checked too.
TEST_F(AdvancedDialogTest, KeyboardKeysAndSavesGoToTheShell) {
    Open();
    Command(g_hWndAdvanced, 1004);
    Command(g_hWndAdvanced, 1003);
    // The build folder's path holds blanks: Notepad gets it whole and unquoted.
    EXPECT_EQ(g_shellCalls, (std::vector<ShellCall>{
                                {g_hWndAdvanced, L"notepad.exe", TestBuildFolder() + L"\\input.ini"},
                                {g_hWndAdvanced, TestBuildFolder() + L"\\saves", L""},
                            }));
    // If the path held no blank, the comparison above could not tell whether blanks are handled.
    EXPECT_NE(TestBuildFolder().find(L' '), std::wstring::npos);
    EXPECT_NE(g_hWndAdvanced, nullptr); // the dialog stays open
}

class CheatsDialogTest : public DialogWindowTest {
  protected:
    // As with the advanced dialog, the main window comes first, and a failed assertion ends only
    // this helper.
    void Open() {
        OpenMain();
        ShowCheatsDialog(g_hWndMain);
        PumpMessages();
        ASSERT_NE(g_hWndCheats, nullptr);
    }
};

// Opens the windows step by step instead of through Open, because the main window's button is read
// before the dialog appears.
TEST_F(CheatsDialogTest, ShowsTheCachedFlagsAndTheButtonSaysActive) {
    Settings("infinite_ammo = true\r\n");
    OpenMain();
    // A button label needs a doubled ampersand to draw one, while the window title checked below
    // takes a single one as it is.
    EXPECT_EQ(Text(g_hBtnOpenCheats), L"Cheats && Mods (ACTIVE)");
    ShowCheatsDialog(g_hWndMain);
    PumpMessages();
    EXPECT_FALSE(IsWindowEnabled(g_hWndMain));
    EXPECT_EQ(Text(g_hWndCheats), L"Game Modifiers & Cheat Selector");
    EXPECT_FALSE(Checked(g_hChkCheatHealth));
    EXPECT_TRUE(Checked(g_hChkCheatAmmo));
    EXPECT_FALSE(Checked(g_hChkCheatRibbons));
    EXPECT_EQ(Text(g_hLblCheatsHotkeys),
              L"In-game shortcuts: [F6] Toggle God Mode  |  [F7] Infinite Ammo  |  [F8] Max Ammo");
}

// Command 1028 clears the check boxes and 1029 closes the window. The reset touches only the
// controls, so closing leaves both the file and the cached flags as they were.
TEST_F(CheatsDialogTest, ResetThenCloseKeepsTheFlags) {
    Settings("infinite_health = true\r\ninfinite_ink_ribbons = true\r\n");
    Open();
    const std::string before = SavedSettings();
    Command(g_hWndCheats, 1028);
    EXPECT_FALSE(Checked(g_hChkCheatHealth));
    EXPECT_FALSE(Checked(g_hChkCheatRibbons));
    Command(g_hWndCheats, 1029);
    EXPECT_EQ(g_hWndCheats, nullptr);
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
    EXPECT_EQ(SavedSettings(), before);
    EXPECT_TRUE(g_cachedConfig.infinite_health);
    EXPECT_TRUE(g_cachedConfig.infinite_ink_ribbons);
}

// Command 1027 saves. It writes the cheat flags together with what the main window's controls show
// at that moment, not just what was cached earlier.
TEST_F(CheatsDialogTest, ResetThenSaveWritesAllOffWithTheMainWindowsSettings) {
    Settings("infinite_health = true\r\ninfinite_ammo = true\r\n");
    Open();
    // A list choice the main window has not yet saved is saved with the flags.
    SendMessageW(g_hComboDisplay, CB_SETCURSEL, 0, 0);
    Command(g_hWndCheats, 1028);
    Command(g_hWndCheats, 1027);
    EXPECT_EQ(g_hWndCheats, nullptr);
    const std::string saved = SavedSettings();
    for (const char *line : {"infinite_health       = false", "infinite_ammo         = false",
                             "infinite_ink_ribbons  = false", "fullscreen          = 0"})
        EXPECT_TRUE(HasSettingsLine(saved, line));
    // With no cheat left on, the button loses its active label as soon as the save is done.
    EXPECT_EQ(Text(g_hBtnOpenCheats), L"Cheats && Modifiers...");
}

// No cheat is stored, so the click turns the ammo flag on. The save must update the main window's
// button in the current language without reopening that window.
TEST_F(CheatsDialogTest, SavedFlagShowsOnTheButtonInSpanish) {
    SettingsInLanguage(L"es");
    Open();
    EXPECT_EQ(Text(g_hBtnCheatsSave), L"Guardar y Aplicar");
    SendMessageW(g_hChkCheatAmmo, BM_CLICK, 0, 0);
    Command(g_hWndCheats, 1027);
    EXPECT_EQ(Text(g_hBtnOpenCheats), L"Trucos / Cheats (ACTIVO)");
    EXPECT_TRUE(HasSettingsLine(SavedSettings(), "infinite_ammo         = true"));
}

// Adds a resize helper to the usual Open, since the credits window is the one here whose layout
// follows its size.
class CreditsDialogTest : public DialogWindowTest {
  protected:
    void Open() {
        OpenMain();
        ShowCreditsDialog(g_hWndMain);
        PumpMessages();
        ASSERT_NE(g_hWndCredits, nullptr);
    }
    // Resizes the window for a client area of `width` × `height`.
    static void SizeClient(int width, int height) {
        // AdjustWindowRectEx grows the wanted client area by the frame and title bar of the
        // window's actual styles. FALSE stands for a window without a menu bar.
        RECT outer = {0, 0, width, height};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(g_hWndCredits, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(g_hWndCredits, GWL_EXSTYLE)));
        // SWP_NOMOVE makes the two zeros for the position count for nothing, and SWP_NOZORDER does
        // the same for the null window before them.
        SetWindowPos(g_hWndCredits, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        PumpMessages();
    }
};

// Checks the layout at its normal size and at a larger one. The text field takes up the extra room
// while the buttons keep their size.
TEST_F(CreditsDialogTest, HoldsTheTextOfTheLanguageAndFollowsItsSize) {
    SettingsInLanguage(L"pt-br");
    Open();
    EXPECT_EQ(Text(g_hEditCredits), GetCreditsText(L"pt-br"));
    EXPECT_EQ(Text(g_hBtnCreditsCorvane), L"Abrir Portwright (Corvane)");
    EXPECT_EQ(Text(g_hBtnCreditsClose), L"Fechar");
    SizeClient(kCreditsClientWidth, kCreditsClientHeight);
    EXPECT_EQ(ClientRect(g_hEditCredits), (PixelRect{18, 56, 684, 546}));
    EXPECT_EQ(ClientRect(g_hBtnCreditsClose), (PixelRect{582, 610, 120, 32}));
    SizeClient(1000, 700);
    // The field keeps 18 pixels free at each side, 1000 - 36 = 964, and 104 pixels of height for
    // the rest, 700 - 104 = 596.
    EXPECT_EQ(ClientRect(g_hEditCredits), (PixelRect{18, 56, 964, 596}));
    EXPECT_EQ(ClientRect(g_hBtnCreditsCopy), (PixelRect{18, 660, 180, 32}));
    EXPECT_EQ(ClientRect(g_hBtnCreditsCorvane), (PixelRect{206, 660, 190, 32}));
    // This button is tied to the right edge, 862 + 120 + 18 = 1000. The other two keep their x,
    // and all three sit 40 pixels above the bottom, 700 - 40 = 660.
    EXPECT_EQ(ClientRect(g_hBtnCreditsClose), (PixelRect{862, 660, 120, 32}));
    EXPECT_EQ(ClientRect(g_hLblCreditsTitle), (PixelRect{18, 12, 964, 22}));
}

// Every control is drawn after the window grows and after it shrinks: the
// buttons show their labels, the text field its text.
TEST_F(CreditsDialogTest, EveryControlIsDrawnAfterAResize) {
    Open();
    for (SIZE client : {SIZE{1000, 700}, SIZE{600, 400}, SIZE{kCreditsClientWidth, kCreditsClientHeight}}) {
        SizeClient(client.cx, client.cy);
        SCOPED_TRACE(testing::Message() << "client " << client.cx << " x " << client.cy);
        // Taken after the resize has been pumped through, and anew for each size, so pixels from
        // an earlier size cannot count.
        const WindowPixels drawn(g_hWndCredits);
        for (HWND control : {g_hLblCreditsTitle, g_hEditCredits, g_hBtnCreditsCopy, g_hBtnCreditsCorvane,
                             g_hBtnCreditsClose}) {
            const PixelRect at = ClientRect(control);
            // Count is given edges, so width and height are added to the position. More than 20
            // pixels in the text colour show that a label was drawn and not just an empty
            // background. The title and the text field must use that colour too.
            EXPECT_GT(
                drawn.Count({at.x, at.y, at.x + at.width, at.y + at.height}, GetSysColor(COLOR_BTNTEXT)), 20)
                << "control " << at.x << "," << at.y;
        }
    }
}

TEST_F(CreditsDialogTest, CopyPutsTheWholeTextOnTheClipboard) {
    SettingsInLanguage(L"es");
    Open();
    // The copy command shows a message box that would block the test, so the command runs inside a
    // helper that answers the box with OK and records what it showed.
    const AnsweredBox box = AnswerMessageBox(IDOK, [] { Command(g_hWndCredits, 1018); });
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    // The clipboard owns this memory, so the text is copied out while it is locked and before the
    // clipboard is closed.
    const std::wstring copied(static_cast<const wchar_t *>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied, GetCreditsText(L"es"));
    // Pins the closing rule of 80 equals signs, so a text cut short at its source would be noticed
    // even though both sides of the comparison above would match.
    EXPECT_TRUE(copied.ends_with(std::wstring(80, L'=') + L"\r\n"));
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.title, L"Copiado con Éxito");
    EXPECT_EQ(box.text, L"¡Los créditos y términos legales se copiaron al portapapeles!");
    EXPECT_EQ(box.owner, g_hWndCredits);
}

// Command 1019 hands a web address to the shell and 1017 closes the window. Only the start of the
// address is fixed, so the page can change without touching this test.
TEST_F(CreditsDialogTest, FrameworkPageGoesToTheShellAndCloseBringsTheMainWindowBack) {
    Open();
    Command(g_hWndCredits, 1019);
    // Asserted rather than expected, because the next lines index the first call.
    ASSERT_EQ(g_shellCalls.size(), 1u);
    EXPECT_EQ(g_shellCalls[0].owner, g_hWndCredits);
    EXPECT_TRUE(g_shellCalls[0].file.starts_with(L"https://"));
    EXPECT_EQ(g_shellCalls[0].parameters, L"");
    Command(g_hWndCredits, 1017);
    EXPECT_EQ(g_hWndCredits, nullptr);
    EXPECT_EQ(g_hEditCredits, nullptr);
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
}

} // namespace
