// The setup wizard as a player uses it, on real files in the tests' build
// folder (whose path holds blanks and non-ASCII letters): its statuses and
// their colours, the file pickers, and whole runs on the worker thread with a
// disc image made by a real ISO 9660 tool, in each language.
#include "core/installation/install_status.h"
#include "core/texts/language.h"
#include "core/texts/setup_texts.h"
#include "core/texts/setup_wizard_view.h"
#include "dialog_window_fixture.h"
#include "test_discs.h"
#include "windows/dialogs/setup_wizard.h"
#include "windows/dialogs/setup_worker.h"
#include "windows/kit/window_kit.h"
#include "windows/main/main_window_controls.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// A status holding the [OK] mark is expected in the green and one with only the [!] mark in the
// orange; a status with neither mark, like the log, is expected in the system's window text
// colour.
constexpr COLORREF kGreen = RGB(0, 140, 20);
constexpr COLORREF kOrange = RGB(190, 80, 0);

// The build's test discs, by their absolute path: the tests run from a
// build folder of their own.
std::string TestDiscFile(const std::string &name) {
    // Opened in binary mode, because text mode on Windows would turn CR LF pairs into LF and take
    // a 0x1A byte for the end of the file, and a disc image may hold both.
    std::ifstream file(std::string(LAUNCHER_TEST_DISCS) + "/" + name, std::ios::binary);
    // An EXPECT, since googletest's ASSERT macros work only in functions that return void: after a
    // failure here the caller goes on with an empty string.
    EXPECT_TRUE(file) << name << " is missing: the build makes it";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The USA test disc in raw sectors, padded to the size the installation check
// asks of an installed image.
const std::string &InstallableImage() {
    // Built on the first call and kept for the whole program, so the language runs share one image
    // of some 50 MB instead of wrapping and padding it again each time.
    static const std::string image = [] {
        std::string raw = ToRawImage(TestDiscFile("usa.iso"), RawMode::Mode2Form1);
        // The zeros are appended after the last wrapped sector. The size need not end on a sector:
        // 50,000,000 bytes are 21,258 raw sectors of 2352 bytes and 1,184 bytes more.
        raw.resize(50'000'000, '\0');
        return raw;
    }();
    return image;
}

// The messages of this thread that reach the wizard's procedure through the
// message loop: the completion message is posted.
std::vector<MSG> g_wizardMessages;
// A WH_GETMESSAGE hook sees a message as the loop fetches it, before it is dispatched, and does
// not see messages passed by SendMessage. That is why an entry in g_wizardMessages shows that the
// message was posted.
LRESULT CALLBACK RecordPosted(int code, WPARAM wParam, LPARAM lParam) {
    const MSG *message = reinterpret_cast<const MSG *>(lParam);
    // Without the PM_REMOVE test, a message that is first peeked at and left in the queue would be
    // recorded a second time when it is really taken out.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == kSetupDoneMessage)
        g_wizardMessages.push_back(*message);
    // The hook must pass the call on, whatever it recorded; the first argument is ignored by
    // Windows, so the handle kept in the fixture is not needed here.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// What a message box showed, copied while it was still on the screen: WaitForCompletion closes the
// box right after, and its texts go with it.
struct SeenBox {
    std::wstring caption;
    std::wstring text;
    HWND owner = nullptr;
    size_t completionsBefore = 0; // completion messages that had arrived when it showed
};

// Opens the wizard over the main window and drives it by its command ids: 1022 picks the BIOS,
// 1023 the disc image, 1024 starts a run and 1025 closes. A test lays out its files and settings
// first, then calls OpenWizard, Pick and the start command, and lets WaitForCompletion pump until
// the run has posted its completion message. The hook and g_wizardMessages link the two sides, so
// both are set up anew for each test.
class SetupWizardTest : public DialogWindowTest {
  protected:
    void SetUp() override {
        DialogWindowTest::SetUp();
        // The list is a global that outlives the fixture; an entry left by an earlier test would
        // make WaitForCompletion return before the run has ended.
        g_wizardMessages.clear();
        // The hook covers this thread alone, and its procedure lies in this program, so no module
        // handle is passed.
        hook_ = SetWindowsHookExW(WH_GETMESSAGE, RecordPosted, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        // Removed before the base class cleans up, so that messages fetched during its teardown
        // are no longer recorded.
        UnhookWindowsHookEx(hook_);
        DialogWindowTest::TearDown();
    }

    void OpenWizard() {
        OpenMain();
        ShowSetupDialog(g_hWndMain);
        PumpMessages();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(g_hWndSetup, nullptr);
    }
    // The answer has to be in place before the command, which asks for a file while it is being
    // handled. It stays set afterwards; a test that wants a cancelled dialog resets it and sends
    // the command itself.
    void Pick(int browseId, const std::wstring &relative) {
        g_fileDialogAnswer = InBuildFolder(relative);
        Command(g_hWndSetup, browseId);
    }
    // Splits the log at each CR LF. Empty lines are kept, and text after the last CR LF is left
    // out: "a\r\nb\r\nc" gives "a" and "b".
    std::vector<std::wstring> LogLines() {
        std::vector<std::wstring> lines;
        const std::wstring log = Text(g_hEditSetupLog);
        for (size_t start = 0, end; (end = log.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
            lines.push_back(log.substr(start, end - start));
        return lines;
    }

    // Pumps the messages until the run's completion message has arrived,
    // answering the message box of a completed run on the way. Bounded, so
    // that a run that never ends fails instead of hanging.
    std::vector<SeenBox> WaitForCompletion() {
        std::vector<SeenBox> boxes;
        // One deadline of 120 seconds serves both loops below, so waiting for a box to go cannot
        // extend the whole wait.
        const ULONGLONG giveUp = GetTickCount64() + 120'000;
        while (g_wizardMessages.empty() && GetTickCount64() < giveUp) {
            // With no handles to wait for, this returns when a message comes in or after 20 ms, so
            // the loop neither spins nor sleeps past the deadline.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            PumpMessages();
            // #32770 is the window class of every system dialog, message boxes included, so the
            // owner is compared as well: a dialog of another window or program is left alone.
            if (HWND box = FindWindowW(L"#32770", nullptr); box && GetWindow(box, GW_OWNER) == g_hWndSetup) {
                // Everything is read before OK is posted. The control with id 0xFFFF holds the
                // message text, and the count of completion messages tells whether the box came
                // before or after the run's end was announced.
                boxes.push_back({Text(box), Text(GetDlgItem(box, 0xFFFF)), GetWindow(box, GW_OWNER),
                                 g_wizardMessages.size()});
                // Posted rather than sent, so this thread goes straight on to pumping. The loop
                // that follows also keeps the outer loop from finding the same box again and
                // recording it twice.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                // The box goes before the worker posts; wait for that.
                while (IsWindow(box) && GetTickCount64() < giveUp) {
                    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
                    PumpMessages();
                }
            }
        }
        EXPECT_FALSE(g_wizardMessages.empty()) << "the run did not end";
        // Handling the completion message may queue further messages; they are worked off here,
        // before a test reads the window's texts.
        PumpMessages();
        return boxes;
    }

    HHOOK hook_ = nullptr;
};

TEST_F(SetupWizardTest, OpensOverACompleteInstallationWithBothStatusesGreen) {
    LayOutInstallation();
    OpenWizard();
    // The wizard acts as a modal window: its owner is disabled while it is open and enabled again
    // once it has closed, as the end of this test checks.
    EXPECT_FALSE(IsWindowEnabled(g_hWndMain));
    EXPECT_EQ(GetWindow(g_hWndSetup, GW_OWNER), g_hWndMain);
    EXPECT_EQ(Text(g_hWndSetup), L"Installation & Setup Wizard — Driftmark - Hollowmoor 3");
    EXPECT_EQ(Text(g_hEditSetupBiosPath), InBuildFolder(L"bios\\SCPH1001.BIN"));
    EXPECT_EQ(Text(g_hEditSetupDiscPath), InBuildFolder(L"gamedata\\Jogo Léo.bin"));
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), L"[OK] Custom SCPH BIOS Installed");
    EXPECT_EQ(Text(g_hLblSetupDiscStatus), L"[OK] Disc image configured.");
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupBiosStatus), kGreen);
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupDiscStatus), kGreen);
    // The log goes through the same colour query as the statuses, yet has to keep the system's
    // text colour.
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hEditSetupLog), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(Text(g_hEditSetupLog),
              L"All required files are already installed.\r\nYou can run setup again if you "
              L"want to replace the BIOS or disc image.\r\n");

    RECT client = {};
    // The client area is measured rather than the whole window, so the thickness of the caption
    // and borders does not affect the numbers.
    GetClientRect(g_hWndSetup, &client);
    EXPECT_EQ(client.right, 660);
    EXPECT_EQ(client.bottom, 570);
    EXPECT_EQ(ClientRect(g_hBtnSetupStart).x, 18);
    EXPECT_EQ(ClientRect(g_hBtnSetupStart).y, 500);

    // A second opening brings the open wizard forward and makes none.
    const HWND first = g_hWndSetup;
    ShowSetupDialog(g_hWndMain);
    PumpMessages();
    EXPECT_EQ(g_hWndSetup, first);
    // The search among the top-level windows starts behind the first wizard in the z-order, so a
    // null result means that no other window of the class follows it.
    EXPECT_EQ(FindWindowExW(nullptr, first, kSetupClassName, nullptr), nullptr);

    Command(g_hWndSetup, 1025);
    // The global handle must be null again after closing, since it is what tells an open wizard
    // from a closed one in these tests.
    EXPECT_EQ(g_hWndSetup, nullptr);
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
}

TEST_F(SetupWizardTest, OpensOverAnEmptyFolderWithBothStatusesOrange) {
    // The language has to be in the settings before the wizard opens, because its texts are read
    // right after opening.
    SettingsInLanguage(L"es");
    OpenWizard();
    EXPECT_EQ(Text(g_hEditSetupBiosPath), L"");
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), L"[!] BIOS no configurada. Haga clic en Cambiar BIOS.");
    EXPECT_EQ(Text(g_hLblSetupDiscStatus), L"[!] Imagen no configurada. Haga clic en Examinar.");
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupBiosStatus), kOrange);
    EXPECT_EQ(Text(g_hEditSetupLog),
              L"Bienvenido. Seleccione la BIOS y la imagen de disco arriba y haga clic en "
              L"'Iniciar Instalación'.\r\n");
    EXPECT_EQ(Text(g_hBtnSetupStart), L"Iniciar Instalación y Extracción");
}

TEST_F(SetupWizardTest, PickedFilesFillTheFieldsAndTheirStatuses) {
    // The sizes stand on both sides of the rule: 524,288 bytes are exactly 512 * 1024, and 524,289
    // are one byte too many. The contents play no part in the status.
    PutFile(L"in\\exact.bin", "", 524'288);
    PutFile(L"in\\odd size.bin", "", 524'289);
    PutFile(L"in\\disc.cue", "FILE \"disc.bin\" BINARY\r\n");
    OpenWizard();

    Pick(1022, L"in\\exact.bin");
    EXPECT_EQ(Text(g_hEditSetupBiosPath), InBuildFolder(L"in\\exact.bin"));
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), L"[OK] BIOS selected (512 KB)");
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupBiosStatus), kGreen);
    Pick(1022, L"in\\odd size.bin");
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), L"[!] Unexpected size: a PS1 BIOS is 512 KB");
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupBiosStatus), kOrange);
    // A file whose attributes cannot be read keeps the status.
    Pick(1022, L"in\\gone.bin");
    EXPECT_EQ(Text(g_hEditSetupBiosPath), InBuildFolder(L"in\\gone.bin"));
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), L"[!] Unexpected size: a PS1 BIOS is 512 KB");

    Pick(1023, L"in\\disc.cue");
    EXPECT_EQ(Text(g_hEditSetupDiscPath), InBuildFolder(L"in\\disc.cue"));
    // A picked disc image is not opened until the run starts, so its status carries no mark and
    // gets the plain colour.
    EXPECT_EQ(Text(g_hLblSetupDiscStatus), L"Selected. It will be checked when you start the installation.");
    EXPECT_EQ(StaticTextColour(g_hWndSetup, g_hLblSetupDiscStatus), GetSysColor(COLOR_WINDOWTEXT));

    // Cancelled: nothing changes.
    g_fileDialogAnswer.reset();
    Command(g_hWndSetup, 1023);
    EXPECT_EQ(Text(g_hEditSetupDiscPath), InBuildFolder(L"in\\disc.cue"));

    // Three BIOS picks, one disc pick and the cancelled one, which counts as a call too; index 3
    // is therefore the first disc dialog.
    ASSERT_EQ(g_fileDialogCalls.size(), 5u);
    EXPECT_EQ(g_fileDialogCalls[0].owner, g_hWndSetup);
    EXPECT_EQ(g_fileDialogCalls[0].filter, SetupBiosFilter());
    EXPECT_EQ(g_fileDialogCalls[3].filter, SetupDiscFilter());
}

// A whole run in one language: the log, the message box, the completion
// message, and what lies in the build folder afterwards.
struct RunInLanguage {
    const wchar_t *code;
    std::vector<std::wstring> log; // after the welcome text
    const wchar_t *boxCaption;
    const wchar_t *boxText;
    const wchar_t *mainStatus; // the main window's install status afterwards
};
// googletest finds this overload through the namespace of the type and prints the language code
// instead of the raw bytes of the struct.
void PrintTo(const RunInLanguage &run, std::ostream *out) {
    *out << testing::PrintToString(std::wstring(run.code));
}

const std::wstring kSeparator(60, L'=');

// The log lines stand without their line ends, which the test adds. File names and folders are the
// same in each language; only the sentences differ. The size warning belongs to a successful run
// here, because the padded test image is far smaller than a real dump.
const RunInLanguage kRuns[] = {
    {L"en",
     {kSeparator, L"Starting setup...", L"[1/3] Copying BIOS...", L"  OK: bios\\BIOS Léo.bin",
      L"[2/3] Checking the disc image...", L"  OK: SLUS_099.99 (USA) found and extracted to disc\\.",
      L"  WARNING: the image size differs from the known USA dump. It may be modified or a different dump; "
      L"problems "
      L"may occur.",
      L"  Copying the disc image to gamedata\\ (about 700 MB, please wait)...",
      L"  OK: gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin/.cue", kSeparator,
      L"[3/3] Setup complete. You can play now."},
     L"Setup",
     L"Setup complete. Click 'PLAY HOLLOWMOOR 3' to start.",
     L"\u25CF Ready to play"},
    {L"es",
     {kSeparator, L"Iniciando la instalación...", L"[1/3] Copiando la BIOS...", L"  OK: bios\\BIOS Léo.bin",
      L"[2/3] Verificando la imagen del disco...",
      L"  OK: SLUS_099.99 (USA) encontrado y extraído en disc\\.",
      L"  AVISO: el tamaño de la imagen difiere del volcado USA conocido. Puede estar modificada; pueden "
      L"ocurrir "
      L"problemas.",
      L"  Copiando la imagen a gamedata\\ (unos 700 MB, espere)...",
      L"  OK: gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin/.cue", kSeparator,
      L"[3/3] Instalación completa. Ya puede jugar."},
     L"Instalación",
     L"Instalación completa. Haga clic en 'JUGAR HOLLOWMOOR 3' para empezar.",
     L"\u25CF Listo para jugar"},
    {L"pt-br",
     {kSeparator, L"Iniciando a instalação...", L"[1/3] Copiando a BIOS...", L"  OK: bios\\BIOS Léo.bin",
      L"[2/3] Verificando a imagem do disco...", L"  OK: SLUS_099.99 (USA) encontrado e extraído em disc\\.",
      L"  AVISO: o tamanho da imagem difere do dump USA conhecido. Ela pode estar modificada; podem ocorrer "
      L"problemas.",
      L"  Copiando a imagem para gamedata\\ (cerca de 700 MB, aguarde)...",
      L"  OK: gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin/.cue", kSeparator,
      L"[3/3] Instalação concluída. Você já pode jogar."},
     L"Instalação",
     L"Instalação concluída. Clique em 'JOGAR HOLLOWMOOR 3' para começar.",
     L"\u25CF Pronto para jogar"},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in testing::Test a second
// time, next to the one already inherited through the fixture.
class SetupWizardRun : public SetupWizardTest, public testing::WithParamInterface<RunInLanguage> {};

TEST_P(SetupWizardRun, InstallsEverythingWhileTheWizardStaysOpen) {
    const RunInLanguage &run = GetParam();
    SettingsInLanguage(run.code);
    // The source folder and both file names hold a blank and a non-ASCII letter, so each path on
    // the way through the run is tested with them.
    PutFile(L"Origem Ñ\\BIOS Léo.bin", "BIOS", 524'288);
    PutFile(L"Origem Ñ\\Jogo Léo.bin", InstallableImage());
    OpenWizard();
    // Kept before the run, because the run appends its lines to the welcome text instead of
    // replacing it.
    const std::wstring welcome = Text(g_hEditSetupLog);
    Pick(1022, L"Origem Ñ\\BIOS Léo.bin");
    Pick(1023, L"Origem Ñ\\Jogo Léo.bin");

    // Start twice, then every close request, while the run is active.
    SendMessageW(g_hWndSetup, WM_COMMAND, 1024, 0);
    SendMessageW(g_hWndSetup, WM_COMMAND, 1024, 0);
    SendMessageW(g_hWndSetup, WM_COMMAND, 1025, 0);
    SendMessageW(g_hWndSetup, WM_CLOSE, 0, 0);
    ASSERT_NE(g_hWndSetup, nullptr);
    EXPECT_TRUE(IsWindow(g_hWndSetup));

    const std::vector<SeenBox> boxes = WaitForCompletion();
    // A second box would mean that the second Start had begun a run of its own.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, run.boxCaption);
    EXPECT_EQ(boxes[0].text, run.boxText);
    // Fixes the order of the run's end: the player answers the box first, and only then is the
    // completion message posted.
    EXPECT_EQ(boxes[0].completionsBefore, 0u);
    ASSERT_EQ(g_wizardMessages.size(), 1u);
    EXPECT_EQ(g_wizardMessages[0].hwnd, g_hWndSetup);
    EXPECT_EQ(g_wizardMessages[0].wParam, 0u);
    EXPECT_EQ(g_wizardMessages[0].lParam, 0);

    std::wstring expectedLog = welcome; // one run only, though Start came twice
    for (const std::wstring &line : run.log)
        expectedLog += line + L"\r\n";
    EXPECT_EQ(Text(g_hEditSetupLog), expectedLog);

    EXPECT_EQ(ReadBytes(L"bios\\BIOS Léo.bin"), ReadBytes(L"Origem Ñ\\BIOS Léo.bin"));
    // The path is stored relative to the build folder, with a forward slash and in UTF-8, where
    // the letter é takes the two bytes C3 A9.
    EXPECT_EQ(ReadBytes(L"bios.cfg"), "bios/BIOS L\xC3\xA9o.bin\r\n");
    EXPECT_EQ(ReadBytes(L"disc\\SLUS_099.99"), TestDiscFile("usa/SLUS_099.99"));
    EXPECT_EQ(ReadBytes(L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin"), InstallableImage());
    // The sheet names the image without a folder, so the two files have to lie side by side.
    // MODE2/2352 matches the raw sectors that InstallableImage is made of.
    EXPECT_EQ(ReadBytes(L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).cue"),
              "FILE \"Hollowmoor 3 - Kelthorn (USA, Canada).bin\" BINARY\r\n"
              "  TRACK 01 MODE2/2352\r\n"
              "    INDEX 01 00:00:00\r\n");
    for (const wchar_t *folder : {L"saves", L"cache"})
        EXPECT_TRUE(FileExists(folder));

    // The statuses show what the check now finds; the fields stay as picked.
    InstallStatus found;
    found.biosFound = found.discFound = true;
    found.biosPath = L"bios\\BIOS Léo.bin";
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), SetupBiosStatus(found));
    EXPECT_EQ(Text(g_hLblSetupDiscStatus), SetupDiscStatus(found));
    EXPECT_EQ(Text(g_hEditSetupDiscPath), InBuildFolder(L"Origem Ñ\\Jogo Léo.bin"));
    // The main window's status has to change with the run, without the window being opened again.
    EXPECT_EQ(Text(g_hLblInstallStatus), run.mainStatus);
    EXPECT_TRUE(IsWindowEnabled(g_hBtnSetupStart));
    EXPECT_TRUE(IsWindowEnabled(g_hBtnSetupClose));

    // Idle again: Close works, the main window comes back.
    SendMessageW(g_hWndSetup, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(g_hWndSetup, nullptr);
    EXPECT_TRUE(IsWindowEnabled(g_hWndMain));
}

// Test names may hold only letters, digits and underscores, so "pt-br" becomes "pt_br". The
// narrowing cast is enough because the codes are plain ASCII.
INSTANTIATE_TEST_SUITE_P(Languages, SetupWizardRun, testing::ValuesIn(kRuns), [](const auto &info) {
    std::string name;
    for (const wchar_t *c = info.param.code; *c; ++c)
        name += *c == L'-' ? '_' : static_cast<char>(*c);
    return name;
});

TEST_F(SetupWizardTest, FailedRunShowsNoMessageBoxAndKeepsTheStatuses) {
    OpenWizard();
    const std::wstring biosStatus = Text(g_hLblSetupBiosStatus);
    // Nothing was picked and nothing is installed, so the run has no files to work with and must
    // fail. The completion message is expected all the same; without it the wait would last until
    // the deadline.
    Command(g_hWndSetup, 1024);
    const std::vector<SeenBox> boxes = WaitForCompletion();
    EXPECT_TRUE(boxes.empty());
    const std::vector<std::wstring> lines = LogLines();
    // Stops the test before the index size() - 2, which would wrap around with fewer than two
    // lines.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], kSeparator);
    EXPECT_EQ(lines.back(), L"[3/3] Setup was not completed. See the errors above.");
    EXPECT_EQ(Text(g_hLblSetupBiosStatus), biosStatus);
    // A new run can start in the same wizard.
    g_wizardMessages.clear();
    Command(g_hWndSetup, 1024);
    WaitForCompletion();
    const std::vector<std::wstring> all = LogLines();
    // The log keeps the lines of both runs, so the starting line must be there twice.
    EXPECT_EQ(std::count(all.begin(), all.end(), L"Starting setup..."), 2);
}

} // namespace
