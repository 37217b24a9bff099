// PLAY and the bonus-mode button with the stand-in runtime in a build folder
// whose path holds blanks and non-ASCII letters: the runtime started with its
// command line, folder and variable, or the questions and errors instead.
#include "main_window_fixture.h"

#include <chrono>
#include <thread>

namespace {

struct LaunchRecord {
    std::wstring commandLine, workingFolder, bonusVariable;
};

// The stand-in's record once it has written it; the bound only keeps a broken
// start from hanging the tests.
std::optional<LaunchRecord> AwaitLaunchRecord() {
    // A steady clock keeps the bound at 60 seconds even if the system time is changed meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The file's existence alone ends the wait, so its content must be complete by the time it
    // appears under this name.
    while (!FileExists(kLaunchRecordName)) {
        if (std::chrono::steady_clock::now() > giveUp) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string bytes = ReadBytes(kLaunchRecordName);
    // The record holds raw wide characters, two bytes each on Windows: 10 bytes make a text of 5.
    // The text is sized first because memcpy writes into its buffer.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    LaunchRecord record;
    // The order of these pointers is the order of the lines in the record; change both together.
    std::wstring *fields[] = {&record.commandLine, &record.workingFolder, &record.bonusVariable};
    size_t start = 0;
    for (std::wstring *field : fields) {
        // With "a\nb\nc" the fields are cut at 0 to 1, 2 to 3 and from 4 on. The last search finds
        // no line end and gives npos, and substr then stops at the end of the text.
        const size_t end = text.find(L'\n', start);
        *field = text.substr(start, end - start);
        start = end + 1;
    }
    return record;
}

std::wstring OwnBonusVariable() {
    wchar_t value[16] = {};
    // The call returns 0 for a missing variable and also for an empty one. The marker is the text
    // the tests expect in a record, so both can be compared alike.
    if (GetEnvironmentVariableW(L"HM3_START_VANTEROS", value, 16) == 0) return L"(unset)";
    return value;
}

class GameStart : public MainWindowTest {
  protected:
    void TearDown() override {
        // The stand-in under its first name again, for the next test.
        const std::wstring first = InBuildFolder(kStandInRuntimeName);
        // Results are ignored on purpose: a name that the test did not use is absent, its move
        // fails, and the first name stays as it was.
        for (const wchar_t *other : {L"Hollowmoor3.exe", L"stand-in.exe"})
            MoveFileExW(InBuildFolder(other).c_str(), first.c_str(), MOVEFILE_REPLACE_EXISTING);
        MainWindowTest::TearDown();
    }
    // No replace flag is given, so a target left over from before makes the move fail visibly. The
    // assertion returns from this helper only; the calling test goes on.
    void RenameRuntime(const wchar_t *from, const wchar_t *to) {
        ASSERT_TRUE(MoveFileExW(InBuildFolder(from).c_str(), InBuildFolder(to).c_str(), 0));
    }
    std::wstring Quoted(const std::wstring &relative) { return L"\"" + InBuildFolder(relative) + L"\""; }
};

TEST_F(GameStart, PlayStartsTheRuntimeInTheBuildFolderAndCloses) {
    LayOutInstallation();
    Settings("language = \"pt-br\"\r\n");
    Open();
    Choose(g_hComboInternalRes, 3);
    // Deleted after the window has loaded it, so the settings read at the end must have been
    // written later than this.
    DeleteFileW(InBuildFolder(L"settings.toml").c_str());
    Click(g_hBtnLaunch);
    EXPECT_FALSE(IsWindow(g_hWndMain)) << "the launcher's window is gone";
    const std::optional<LaunchRecord> record = AwaitLaunchRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->commandLine, Quoted(kStandInRuntimeName) + L" --bios \"bios\\SCPH1001.BIN\"");
    EXPECT_EQ(record->workingFolder, TestBuildFolder());
    EXPECT_EQ(record->bonusVariable, L"(unset)");
    // Saved as the windows showed them before the start.
    EXPECT_TRUE(HasLine(SavedSettings(), "internal_resolution = \"720p\""));
    // The language came from the deleted file, so the save took it from what the window had
    // loaded.
    EXPECT_TRUE(HasLine(SavedSettings(), "language            = \"pt-br\""));
}

TEST_F(GameStart, TheBonusModeSetsItsVariable) {
    LayOutInstallation();
    // bios.cfg names a BIOS in a subfolder: the runtime is still given a name inside bios.
    PutFile(L"bios\\old\\Jogo Léo.bin", "", 500'000);
    // The name is written as UTF-8, where C3 A9 is é. Its folder "bios/old/" is dropped and
    // replaced: the runtime is given "bios\Jogo Léo.bin".
    PutFile(L"bios.cfg", "bios/old/Jogo L\xC3\xA9o.bin\r\n");
    Open();
    Click(g_hBtnVanteros);
    const std::optional<LaunchRecord> record = AwaitLaunchRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->commandLine, Quoted(kStandInRuntimeName) + L" --bios \"bios\\Jogo Léo.bin\"");
    EXPECT_EQ(record->bonusVariable, L"1");
}

TEST_F(GameStart, AFailedBonusStartThenPlayStartsInTheNormalMode) {
    LayOutInstallation();
    Open();
    // Neither runtime name exists now, so the process cannot be created and the error box must
    // come up.
    RenameRuntime(kStandInRuntimeName, L"stand-in.exe");
    const AnsweredBox error = AnswerMessageBox(IDOK, [&] { Click(g_hBtnVanteros); });
    EXPECT_TRUE(error.shown);
    EXPECT_EQ(error.title, L"Launch Error");
    EXPECT_EQ(error.text, L"Could not launch the game.\nPlease verify that the executable is in the folder.");
    EXPECT_EQ(error.owner, g_hWndMain);
    EXPECT_TRUE(IsWindow(g_hWndMain)) << "the launcher stays open";
    // The variable was set in the launcher's own environment, from which a child process inherits,
    // and it outlives the failed start.
    EXPECT_EQ(OwnBonusVariable(), L"1");

    // Only the second name present: that one is started.
    RenameRuntime(L"stand-in.exe", L"Hollowmoor3.exe");
    // The same process now starts the normal mode, so it has to remove the leftover value first;
    // otherwise the runtime would inherit "1".
    Click(g_hBtnLaunch);
    const std::optional<LaunchRecord> record = AwaitLaunchRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->commandLine, Quoted(L"Hollowmoor3.exe") + L" --bios \"bios\\SCPH1001.BIN\"");
    EXPECT_EQ(record->bonusVariable, L"(unset)");
    EXPECT_EQ(OwnBonusVariable(), L"(unset)");
}

TEST_F(GameStart, AnIncompleteInstallationAsksForTheWizardAndStartsNothing) {
    LayOutInstallation();
    // The disc image alone is taken away, so one mark of the three must change.
    DeleteFileW(InBuildFolder(L"gamedata\\Jogo Léo.bin").c_str());
    Settings("language = \"es\"\r\n");
    Open();
    // With the file gone after loading, its absence after the answer No shows that the click did
    // not save.
    DeleteFileW(InBuildFolder(L"settings.toml").c_str());
    const AnsweredBox no = AnswerMessageBox(IDNO, [&] { Click(g_hBtnLaunch); });
    EXPECT_TRUE(no.shown);
    EXPECT_EQ(no.title, L"Instalación Requerida");
    EXPECT_NE(no.text.find(L"(OpenBIOS / SCPH1001): \u2713 OK\n- Imagen del Disco: \u274C FALTA\n"
                           L"- Ejecutable SLUS_099.99: \u2713 OK"),
              std::wstring::npos)
        << testing::PrintToString(no.text);
    EXPECT_EQ(no.owner, g_hWndMain);
    EXPECT_TRUE(g_secondaryWindowCalls.empty());
    EXPECT_FALSE(FileExists(L"settings.toml")) << "nothing saved";

    // The bonus button asks the same question. Yes leads to one request for the setup window,
    // owned by the main window, and not to a start.
    const AnsweredBox yes = AnswerMessageBox(IDYES, [&] { Click(g_hBtnVanteros); });
    EXPECT_TRUE(yes.shown);
    EXPECT_EQ(g_secondaryWindowCalls, (std::vector<SecondaryWindowCall>{{L"setup", g_hWndMain}}));
    EXPECT_TRUE(IsWindow(g_hWndMain));
    EXPECT_FALSE(FileExists(kLaunchRecordName)) << "nothing started";
}

} // namespace
