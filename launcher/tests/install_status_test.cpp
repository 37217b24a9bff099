// The installation check over build folders laid out case by case, and the
// status texts it leads to.
#include "core/installation/bios_cfg.h"
#include "core/installation/install_status.h"
#include "core/texts/language.h"
#include "doubles/memory_file_system.h"
#include "folder_test.h"

#include <functional>

namespace {

// Lays out build folders file by file and checks which BIOS, disc image and executable
// CheckInstallationStatus accepts, then the label and button texts for the outcome. A CheckCase
// joins a layout function with the paths it should lead to. ChecksEachPartOnItsOwn walks the
// table, calling SetUp, the layout and the check in that order, so that no file of one row reaches
// the next. The text tests depend on the global g_currentLang, which their fixture resets.
constexpr size_t kBios = 524'288;
// Like kBios, which is 512 KiB, this lies above the lower limit of 500,000 bytes, so size is not
// what decides in the rows using it.
constexpr size_t kSlus = 600'001;

// An empty optional means the part is not found, and its path in the status must then be empty.
struct Expected {
    std::optional<std::wstring> bios; // the path found, below the build folder
    std::optional<std::wstring> disc;
    bool slus = false;
};

// Declared ahead because CheckCase names it in a function type, while the class itself comes
// later.
class Installation;
struct CheckCase {
    const char *name;
    std::function<void(Installation &)> layout;
    Expected expected;
};

// The test folder is the build folder: it holds the runtime and the launcher.
class Installation : public FolderTest {
  public:
    using FolderTest::At;
    using FolderTest::fs;
    using FolderTest::Put;
    using FolderTest::PutSized;
    // Public, like the members above, so that free functions and lambdas can lay out files. It
    // also runs again in the middle of a test, once per table row.
    void SetUp() override {
        FolderTest::SetUp();
        under_.placeLauncherAt(At(L"HM3Launcher.exe"));
        // The runtime's presence marks this folder as the build folder; two bytes of content are
        // enough for that.
        Put(L"Hollowmoor3.exe", "MZ");
    }
};

void CompleteSet(Installation &b) {
    b.PutSized(L"bios\\openbios.bin", kBios);
    // Exactly the smallest accepted size: one byte less is refused in a row further down.
    b.PutSized(L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin", 50'000'000);
    b.PutSized(L"disc\\SLUS_099.99", kSlus, "PS-X EXE");
}

const CheckCase kCheckCases[] = {
    {"Empty", [](Installation &) {}, {std::nullopt, std::nullopt, false}},
    {"Complete",
     CompleteSet,
     {L"bios\\openbios.bin", L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin", true}},
    {"CfgLineWithBlankCrLfKeepsMixedSeparators",
     [](Installation &b) {
         b.Put(L"bios.cfg", "bios/SCPH1001.BIN \r\n");
         b.PutSized(L"bios\\SCPH1001.BIN", kBios);
     },
     {L"bios/SCPH1001.BIN", std::nullopt, false}},
    {"CfgNamesANonAsciiBiosAsTheWizardWritesIt",
     [](Installation &b) {
         b.Put(L"bios.cfg", BiosCfgContent(L"bios/BIOS Léo Ω.bin"));
         b.PutSized(L"bios\\BIOS Léo Ω.bin", kBios);
     },
     {L"bios/BIOS Léo Ω.bin", std::nullopt, false}},
    {"CfgFileOf500000BytesIsAccepted",
     [](Installation &b) {
         b.Put(L"bios.cfg", "bios/x.bin");
         b.PutSized(L"bios\\x.bin", 500'000);
     },
     {L"bios/x.bin", std::nullopt, false}},
    {"CfgFileOf499999BytesFallsBackToTheCandidates",
     [](Installation &b) {
         b.Put(L"bios.cfg", "bios/x.bin\r\n");
         b.PutSized(L"bios\\x.bin", 499'999);
         b.PutSized(L"bios\\openbios.bin", kBios);
     },
     {L"bios\\openbios.bin", std::nullopt, false}},
    {"CfgEmptyLineFallsBack",
     [](Installation &b) {
         b.Put(L"bios.cfg", " \r\nbios/x.bin\r\n");
         b.PutSized(L"bios\\x.bin", kBios);
         b.PutSized(L"bios\\SCPH5552.BIN", kBios);
     },
     {L"bios\\SCPH5552.BIN", std::nullopt, false}},
    {"CfgLineOfAHugeFileIsFound",
     [](Installation &b) {
         b.Put(L"bios.cfg", "bios/x.bin\r\n" + std::string(2 * 1024 * 1024, '\xff'));
         b.PutSized(L"bios\\x.bin", kBios);
     },
     {L"bios/x.bin", std::nullopt, false}},
    {"CfgFirstLineRunningPastTheBoundFallsBack",
     [](Installation &b) {
         b.Put(L"bios.cfg", "bios/x.bin" + std::string(kLongestBiosCfgStart, ' ') + "\r\n");
         b.PutSized(L"bios\\x.bin", kBios);
         b.PutSized(L"bios\\SCPH1001.BIN", kBios);
     },
     {L"bios\\SCPH1001.BIN", std::nullopt, false}},
    {"CfgFolderCountsAsAbsent",
     [](Installation &b) {
         ASSERT_TRUE(b.fs().MakeFolder(b.At(L"bios.cfg")));
         b.PutSized(L"bios\\SCPH1001.BIN", kBios);
     },
     {L"bios\\SCPH1001.BIN", std::nullopt, false}},
    {"FirstExistingCandidateDecidesEvenWhenTooSmall",
     [](Installation &b) {
         b.PutSized(L"bios\\openbios.bin", 100);
         b.PutSized(L"bios\\SCPH1001.BIN", kBios);
     },
     {std::nullopt, std::nullopt, false}},
    {"SecondCandidateDecidesBeforeTheThird",
     [](Installation &b) {
         b.PutSized(L"bios\\SCPH1001.BIN", 100);
         b.PutSized(L"bios\\SCPH5552.BIN", kBios);
     },
     {std::nullopt, std::nullopt, false}},
    {"InstalledImageTooSmallTriesNoFallback",
     [](Installation &b) {
         b.PutSized(L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin", 49'999'999);
         b.PutSized(L"gamedata\\other.bin", 10);
     },
     {std::nullopt, std::nullopt, false}},
    {"FallbackIsoOfTenBytes",
     [](Installation &b) { b.PutSized(L"gamedata\\Disco Léo.iso", 10); },
     {std::nullopt, L"gamedata\\Disco Léo.iso", false}},
    {"FallbackBinBeforeIso",
     [](Installation &b) {
         b.PutSized(L"gamedata\\a.iso", 10);
         b.PutSized(L"gamedata\\z.bin", 10);
     },
     {std::nullopt, L"gamedata\\z.bin", false}},
    {"ExecutableOf500000Bytes",
     [](Installation &b) { b.PutSized(L"disc\\SLUS_099.99", 500'000, "PS-X EXE"); },
     {std::nullopt, std::nullopt, true}},
    {"ExecutableOf499999Bytes",
     [](Installation &b) { b.PutSized(L"disc\\SLUS_099.99", 499'999, "PS-X EXE"); },
     {std::nullopt, std::nullopt, false}},
    {"ExecutableWithADifferentEighthByte",
     [](Installation &b) { b.PutSized(L"disc\\SLUS_099.99", kSlus, "PS-X EXF"); },
     {std::nullopt, std::nullopt, false}},
};

TEST_P(Installation, ChecksEachPartOnItsOwn) {
    for (const CheckCase &c : kCheckCases) {
        SCOPED_TRACE(c.name);
        // The framework's own SetUp call has already run once; this one discards that folder or
        // the previous row's files.
        SetUp(); // a fresh build folder for each case
        c.layout(*this);
        const InstallStatus status = CheckInstallationStatus(fs());
        EXPECT_EQ(status.biosFound, c.expected.bios.has_value());
        // The path is compared even when nothing is found, so a rejected file's path must not
        // linger in the status.
        EXPECT_EQ(status.biosPath, c.expected.bios ? At(*c.expected.bios) : L"");
        EXPECT_EQ(status.discFound, c.expected.disc.has_value());
        EXPECT_EQ(status.discPath, c.expected.disc ? At(*c.expected.disc) : L"");
        EXPECT_EQ(status.slusFound, c.expected.slus);
        EXPECT_EQ(status.slusPath, c.expected.slus ? At(L"disc\\SLUS_099.99") : L"");
        // Readiness needs the three parts together; in this table the row "Complete" alone reaches
        // it.
        EXPECT_EQ(status.ready, c.expected.bios && c.expected.disc && c.expected.slus);
    }
}

TEST_P(Installation, WithoutARuntimeThePathsLieUnderTheRoot) {
    // The base version is called to get a folder without the runtime that this class's SetUp adds.
    FolderTest::SetUp();
    // The launcher sits one level down, yet the BIOS is expected beside its folder, not inside it.
    under_.placeLauncherAt(At(L"launcher\\HM3Launcher.exe"));
    PutSized(L"bios\\openbios.bin", kBios);
    EXPECT_EQ(CheckInstallationStatus(fs()).biosPath, At(L"bios\\openbios.bin"));
}

INSTANTIATE_ON_FILE_SYSTEMS(Installation);

// Hands out files as the in-memory file system does and counts the bytes read from them.
class CountingReads : public MemoryFileSystem {
  public:
    mutable size_t bytesRead = 0;
    bool ReadWholeFile(const std::wstring &path, std::string &bytes) const override {
        const bool whole = MemoryFileSystem::ReadWholeFile(path, bytes);
        bytesRead += bytes.size();
        return whole;
    }
    std::unique_ptr<FileReader> OpenForReading(const std::wstring &path) const override {
        std::unique_ptr<FileReader> inner = MemoryFileSystem::OpenForReading(path);
        if (!inner) return nullptr;
        return std::make_unique<Reader>(std::move(inner), bytesRead);
    }

  private:
    struct Reader : FileReader {
        Reader(std::unique_ptr<FileReader> inner, size_t &count) : inner(std::move(inner)), count(count) {}
        int64_t Size() override { return inner->Size(); }
        size_t ReadAt(int64_t offset, void *buffer, size_t wanted) override {
            const size_t got = inner->ReadAt(offset, buffer, wanted);
            count += got;
            return got;
        }
        std::unique_ptr<FileReader> inner;
        size_t &count;
    };
};

TEST(BiosCfg, HugeFileIsReadOnlyWithinTheBound) {
    CountingReads fs;
    fs.SetModuleFileName(L"C:\\b\\HM3Launcher.exe");
    fs.AddFile(L"C:\\b\\Hollowmoor3.exe", "MZ");
    fs.AddFile(L"C:\\b\\bios.cfg", "bios/x.bin\r\n" + std::string(16 * 1024 * 1024, '\xff'));
    fs.AddFile(L"C:\\b\\bios\\x.bin", std::string(kBios, 'B'));
    EXPECT_EQ(CheckInstallationStatus(fs).biosPath, L"C:\\b\\bios/x.bin");
    EXPECT_LE(fs.bytesRead, kLongestBiosCfgStart + 1);
}

struct StatusTextCase {
    const char *name;
    const wchar_t *language;
    bool ready;
    const wchar_t *label;
    const wchar_t *button;
};
void PrintTo(const StatusTextCase &c, std::ostream *out) {
    *out << c.name;
}

class StatusText : public testing::TestWithParam<StatusTextCase> {
  protected:
    // Runs after a failed expectation too, so a failing case does not leave its language to the
    // tests that follow.
    void TearDown() override { g_currentLang = L"en"; }
};

TEST_P(StatusText, FollowsStateAndLanguage) {
    g_currentLang = GetParam().language;
    EXPECT_EQ(InstallStatusLabelText(GetParam().ready), GetParam().label);
    EXPECT_EQ(InstallStatusButtonText(GetParam().ready), GetParam().button);
}

// Language codes are matched exactly: "ES" in capitals is not Spanish and gives the English texts.
INSTANTIATE_TEST_SUITE_P(
    States, StatusText,
    testing::Values(
        StatusTextCase{"ReadyEnglish", L"en", true, L"\u25CF Ready to play", L"Change disc..."},
        StatusTextCase{"ReadySpanish", L"es", true, L"\u25CF Listo para jugar", L"Cambiar disco..."},
        StatusTextCase{"ReadyPortuguese", L"pt-br", true, L"\u25CF Pronto para jogar", L"Trocar disco..."},
        StatusTextCase{"NotReadyEnglish", L"en", false, L"Choose your HM3 disc to begin", L"Install Game..."},
        StatusTextCase{"NotReadySpanish", L"es", false, L"Elige tu disco de HM3 para empezar",
                       L"Instalar Juego..."},
        StatusTextCase{"NotReadyPortuguese", L"pt-br", false, L"Escolha o seu disco do HM3 para começar",
                       L"Instalar Jogo..."},
        StatusTextCase{"NotReadyUpperCaseES", L"ES", false, L"Choose your HM3 disc to begin",
                       L"Install Game..."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
