// The setup run over a build folder whose path holds blanks and non-ASCII
// letters, with a disc image made by a real ISO 9660 tool: the files it
// writes byte for byte, its log lines, and each step's failures.
#include "core/installation/install_status.h"
#include "core/installation/setup_run.h"
#include "core/texts/language.h"
#include "doubles/faulty_disk.h"
#include "folder_test.h"
#include "test_discs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

const std::wstring kInstalledImage = L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin";
const std::wstring kInstalledCue = L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).cue";
// The FILE entry repeats the name in kInstalledImage without its folder, as the cue sheet sits
// beside the image in gamedata. A change to one name needs the same change here. Every row ends in
// CRLF, and the tests compare these bytes exactly.
constexpr char kCueSheetBytes[] = "FILE \"Hollowmoor 3 - Kelthorn (USA, Canada).bin\" BINARY\r\n"
                                  "  TRACK 01 MODE2/2352\r\n"
                                  "    INDEX 01 00:00:00\r\n";

// A BIOS image of the real size whose bytes tell it from others.
std::string BiosBytes(char fill = 'B', size_t size = 524'288) {
    // The default size is 512 KiB (512 * 1024 = 524,288). Two images with different fills share
    // only the first four bytes, so a test that puts 'o' over 'n' can tell which file survived
    // even though the sizes match.
    std::string bytes(size, fill);
    bytes.replace(0, 4, "BIOS");
    return bytes;
}

// Built on the first call and kept for the whole test program, so the many cases that need the
// image don't read and wrap the ISO again.
const std::string &UsaImage() {
    static const std::string image = ToRawImage(ReadTestDiscFile("usa.iso"), RawMode::Mode2Form1);
    return image;
}

// A build folder on one file system under test, with the launcher placed
// beside a game runtime so that the folder is the build folder. The run goes
// through a disk that can be made to fill up or to die part-way.
class SetupFolder {
  public:
    // The game runtime must exist for the launcher's folder to count as the build folder, so each
    // SetupFolder starts with an empty one.
    explicit SetupFolder(FileSystemUnderTest under) : under_(std::move(under)) {
        Put(L"Hollowmoor3.exe", "");
        under_.placeLauncherAt(At(L"launcher.exe"));
    }
    // Gives the file system itself, not the FaultyDisk that Run uses. Arranging and checking
    // therefore go around a fault that is set, and a test can still read the folder after the run
    // was killed.
    FileSystem &fs() { return *under_.fs; }
    std::wstring At(const std::wstring &relative) const { return under_.root + L"\\" + relative; }
    void Put(const std::wstring &relative, std::string_view bytes) {
        // ASSERT_TRUE leaves only Put, not the test that called it. The failure is recorded, and
        // the test goes on with the file missing or incomplete.
        ASSERT_TRUE(PutFile(fs(), At(relative), bytes)) << testing::PrintToString(relative);
    }
    std::string Read(const std::wstring &relative) {
        std::string bytes;
        EXPECT_TRUE(fs().ReadWholeFile(At(relative), bytes)) << testing::PrintToString(relative);
        return bytes;
    }
    bool Has(const std::wstring &relative) { return fs().Exists(At(relative)); }
    // The file can be read but not written, replaced or deleted.
    void Lock(const std::wstring &relative) { under_.lock(At(relative)); }

    // Runs the setup with picked paths relative to the folder (empty: not
    // picked); `onLine` sees each log line as it is logged.
    std::vector<std::wstring> Run(const std::wstring &bios, const std::wstring &disc,
                                  const std::function<void(const std::wstring &)> &onLine = {}) {
        std::vector<std::wstring> lines;
        // An unpicked path has to stay empty: At(L"") would give the root plus a backslash, which
        // the setup would see as a picked path.
        const SetupPaths paths{bios.empty() ? L"" : At(bios), disc.empty() ? L"" : At(disc)};
        // outcome is assigned only when RunSetup returns. If the disk throws Killed, the exception
        // passes through here, the collected lines are lost and outcome keeps its earlier value.
        outcome = RunSetup(disk_, paths, [&](const std::wstring &line) {
            lines.push_back(line);
            // Called from inside RunSetup's logging, so a fault set by the callback is in force
            // for whatever the setup writes after that line.
            if (onLine) onLine(line);
        });
        return lines;
    }
    SetupOutcome outcome;

    FaultyDisk &disk() { return disk_; }

  private:
    FileSystemUnderTest under_;
    // Must stay declared after under_: members are initialized in declaration order, and this
    // initializer dereferences under_.fs.
    FaultyDisk disk_{*under_.fs};
};

class SetupRun : public testing::TestWithParam<FileSystemMaker> {
  protected:
    // The language is a global that outlives the test. Without the reset, LogsInTheCurrentLanguage
    // would leave Portuguese behind for the tests that compare English lines.
    void TearDown() override { g_currentLang = L"en"; }
    SetupFolder folder{GetParam().make()};
};

// Parentheses matter here: they give sixty '=' characters, while braces would choose the
// initializer-list constructor and give a string of two characters.
const std::wstring kSeparator(60, L'=');

TEST_P(SetupRun, InstallsBiosAndDiscWithNonAsciiNames) {
    folder.Put(L"Origem Ñ\\Minha BIOS Léo.bin", BiosBytes());
    folder.Put(L"Origem Ñ\\Jogo Léo.bin", UsaImage());

    const std::vector<std::wstring> lines =
        folder.Run(L"Origem Ñ\\Minha BIOS Léo.bin", L"Origem Ñ\\Jogo Léo.bin");

    EXPECT_TRUE(folder.outcome.biosOk);
    EXPECT_TRUE(folder.outcome.discOk);
    // The whole log is compared, so an added, missing or moved line fails the test. The size
    // warning is expected because the small test image is not as long as the known dump, and it
    // does not make the disc step fail.
    EXPECT_EQ(lines,
              (std::vector<std::wstring>{
                  kSeparator,
                  L"Starting setup...",
                  L"[1/3] Copying BIOS...",
                  L"  OK: bios\\Minha BIOS Léo.bin",
                  L"[2/3] Checking the disc image...",
                  L"  OK: SLUS_099.99 (USA) found and extracted to disc\\.",
                  L"  WARNING: the image size differs from the known USA dump. It may be modified or a "
                  L"different dump; problems may occur.",
                  L"  Copying the disc image to gamedata\\ (about 700 MB, please wait)...",
                  L"  OK: gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin/.cue",
                  kSeparator,
                  L"[3/3] Setup complete. You can play now.",
              }));
    EXPECT_EQ(folder.Read(L"bios\\Minha BIOS Léo.bin"), BiosBytes());
    // bios.cfg holds the path in UTF-8, with a forward slash and a CRLF end: é is the two bytes C3
    // A9. The log line for the same file shows a backslash instead.
    EXPECT_EQ(folder.Read(L"bios.cfg"), "bios/Minha BIOS L\xC3\xA9o.bin\r\n");
    EXPECT_EQ(folder.Read(L"disc\\SLUS_099.99"), ReadTestDiscFile("usa/SLUS_099.99"));
    EXPECT_EQ(folder.Read(kInstalledImage), UsaImage());
    EXPECT_EQ(folder.Read(kInstalledCue), kCueSheetBytes);
    // saves and cache must be made too, although nothing is checked inside them. value_or keeps a
    // missing folder from being read through an empty optional.
    for (const wchar_t *made : {L"bios", L"gamedata", L"disc", L"saves", L"cache"})
        EXPECT_TRUE(folder.fs().Attributes(folder.At(made)).value_or(FileAttributes{}).isFolder)
            << testing::PrintToString(std::wstring(made));

    // The test image is far below an installed image's minimum size, so only
    // the BIOS and the executable count as found.
    const InstallStatus status = CheckInstallationStatus(folder.fs());
    EXPECT_TRUE(status.biosFound);
    EXPECT_TRUE(status.slusFound);
    // The status path is the root, a backslash, and then the text of bios.cfg as written, so the
    // expected path mixes both kinds of slash.
    EXPECT_EQ(status.biosPath, folder.At(L"bios/Minha BIOS Léo.bin"));
}

// The lines of one run in each language: a BIOS copied and a disc of
// another region refused, so the error prefix carries the extraction's message.
struct LanguageCase {
    // The value given to g_currentLang before the run; the lines below it are the complete log
    // expected for that language.
    const wchar_t *code;
    std::vector<std::wstring> lines;
};
void PrintTo(const LanguageCase &c, std::ostream *out) {
    *out << testing::PrintToString(std::wstring(c.code));
}

// The BIOS step succeeds in each case, yet the last line says that setup was not completed: one
// failed step is enough for that. Translations change the error prefix as well (ERRO in
// Portuguese), while the step numbers and file names stay the same.
const LanguageCase kLanguageCases[] = {
    {L"en",
     {kSeparator, L"Starting setup...", L"[1/3] Copying BIOS...", L"  OK: bios\\SCPH1001.BIN",
      L"[2/3] Checking the disc image...",
      L"  ERROR: This disc is SLES_123.45. Only Hollowmoor 3: Kelthorn USA (SLUS-09999) is supported.",
      kSeparator, L"[3/3] Setup was not completed. See the errors above."}},
    {L"es",
     {kSeparator, L"Iniciando la instalación...", L"[1/3] Copiando la BIOS...", L"  OK: bios\\SCPH1001.BIN",
      L"[2/3] Verificando la imagen del disco...",
      L"  ERROR: Este disco es SLES_123.45. Solo se admite Hollowmoor 3: Kelthorn USA (SLUS-09999).",
      kSeparator, L"[3/3] La instalación no se completó. Vea los errores arriba."}},
    {L"pt-br",
     {kSeparator, L"Iniciando a instalação...", L"[1/3] Copiando a BIOS...", L"  OK: bios\\SCPH1001.BIN",
      L"[2/3] Verificando a imagem do disco...",
      L"  ERRO: Este disco é SLES_123.45. Apenas Hollowmoor 3: Kelthorn USA (SLUS-09999) é suportado.",
      kSeparator, L"[3/3] A instalação não foi concluída. Veja os erros acima."}},
};

TEST_P(SetupRun, LogsInTheCurrentLanguage) {
    folder.Put(L"in\\SCPH1001.BIN", BiosBytes());
    // Wrapped as Mode 1 sectors, unlike the Mode 2 USA image. The refusal names SLES_123.45, so
    // the setup must have found the executable's name in this sector layout too.
    folder.Put(L"in\\europe.bin", ToRawImage(ReadTestDiscFile("europe.iso"), RawMode::Mode1));
    // The three runs share one folder. From the second run on, the BIOS copy replaces the one made
    // before it and must log the same line as the first time.
    for (const LanguageCase &c : kLanguageCases) {
        g_currentLang = c.code;
        EXPECT_EQ(folder.Run(L"in\\SCPH1001.BIN", L"in\\europe.bin"), c.lines) << testing::PrintToString(c);
    }
}

// One case of the run: what the build folder holds first, what the player
// picked, and what the run logs and writes.
struct RunCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    std::function<void(SetupFolder &)> arrange;
    std::wstring bios, disc; // relative to the folder; empty: not picked
    // Each step has its own result, as a failed BIOS step does not stop the disc step. Cases that
    // neither pick nor put a BIOS therefore expect false, then true.
    bool biosOk, discOk;
    std::vector<std::wstring> expectedLines; // must appear in this order among the lines
    // Compared with whole lines, so the text must match a log line completely; a part of a line
    // would never be found and the case would pass without testing anything.
    std::vector<std::wstring> absentLines;
    // Does nothing by default, so that cases fully covered by their log lines can leave it out.
    std::function<void(SetupFolder &)> check = [](SetupFolder &) {};
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const RunCase &c, std::ostream *out) {
    *out << c.name;
}

void PutUsa(SetupFolder &f, const std::wstring &relative) {
    f.Put(relative, UsaImage());
}
void PutBios(SetupFolder &f, const std::wstring &relative, char fill = 'B') {
    f.Put(relative, BiosBytes(fill));
}

// The case tables copy these strings while they are initialized, which happens in the order of
// definition. They must stay above the tables, or the copies would be taken from strings not yet
// constructed.
const std::wstring kCopyingBios = L"[1/3] Copying BIOS...";
const std::wstring kCopyingImage = L"  Copying the disc image to gamedata\\ (about 700 MB, please wait)...";
const std::wstring kImageInstalled = L"  OK: gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin/.cue";
const std::wstring kNotCompleted = L"[3/3] Setup was not completed. See the errors above.";
const std::wstring kComplete = L"[3/3] Setup complete. You can play now.";

const RunCase kRunCases[] = {
    {"EmptyBiosFieldUsesOpenBiosInPlace",
     [](SetupFolder &t) {
         PutBios(t, L"bios\\openbios.bin");
         PutUsa(t, L"in\\disc.bin");
     },
     L"",
     L"in\\disc.bin",
     true,
     true,
     {L"[1/3] Using the bundled OpenBIOS.", kComplete},
     {kCopyingBios},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(L"bios.cfg"), "bios/openbios.bin\r\n"); }},
    {"BiosOfTheBuildFolderIsNotCopied",
     [](SetupFolder &t) {
         PutBios(t, L"bios\\SCPH1001.BIN");
         PutUsa(t, L"in\\disc.bin");
     },
     L"bios\\SCPH1001.BIN",
     L"in\\disc.bin",
     true,
     true,
     {L"[1/3] BIOS: bios\\SCPH1001.BIN", kComplete},
     {kCopyingBios},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(L"bios.cfg"), "bios/SCPH1001.BIN\r\n"); }},
    {"BiosOfTheBuildFolderInOtherCaseIsNotCopied",
     [](SetupFolder &t) {
         PutBios(t, L"bios\\SCPH1001.BIN");
         PutUsa(t, L"in\\disc.bin");
     },
     L"BIOS\\scph1001.bin",
     L"in\\disc.bin",
     true,
     true,
     {L"[1/3] BIOS: bios\\scph1001.bin", kComplete},
     {kCopyingBios}},
    {"PickedBiosReplacesAnOlderCopy",
     [](SetupFolder &t) {
         PutBios(t, L"bios\\SCPH5552.BIN", 'o');
         PutBios(t, L"in\\SCPH5552.BIN", 'n');
         PutUsa(t, L"in\\disc.bin");
     },
     L"in\\SCPH5552.BIN",
     L"in\\disc.bin",
     true,
     true,
     {kCopyingBios, L"  OK: bios\\SCPH5552.BIN"},
     {},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(L"bios\\SCPH5552.BIN"), BiosBytes('n')); }},
    {"OddSizedBiosIsStillCopied",
     [](SetupFolder &t) {
         // One byte more than the usual 524,288: the size alone must not make the step fail.
         t.Put(L"in\\big.bin", BiosBytes('x', 524'289));
         PutUsa(t, L"in\\disc.bin");
     },
     L"in\\big.bin",
     L"in\\disc.bin",
     true,
     true,
     {L"  OK: bios\\big.bin", kComplete},
     {}},
    {"NoBiosFailsOnlyItsStep",
     [](SetupFolder &t) { PutUsa(t, L"in\\disc.bin"); },
     L"",
     L"in\\disc.bin",
     false,
     true,
     {L"[1/3] ERROR: no BIOS selected or found.", kImageInstalled, kNotCompleted},
     {},
     [](SetupFolder &t) {
         // With no BIOS there is nothing to name, so bios.cfg must not appear, while the disc step
         // still writes all of its files.
         EXPECT_FALSE(t.Has(L"bios.cfg"));
         EXPECT_EQ(t.Read(L"disc\\SLUS_099.99"), ReadTestDiscFile("usa/SLUS_099.99"));
         EXPECT_EQ(t.Read(kInstalledImage), UsaImage());
         EXPECT_EQ(t.Read(kInstalledCue), kCueSheetBytes);
     }},
    {"BiosThatCannotBeCopied",
     [](SetupFolder &t) { PutUsa(t, L"in\\disc.bin"); },
     L"in\\gone.bin",
     L"in\\disc.bin",
     false,
     true,
     {kCopyingBios, L"  ERROR: could not copy the BIOS.", kNotCompleted},
     {},
     [](SetupFolder &t) { EXPECT_FALSE(t.Has(L"bios.cfg")); }},
    {"BiosCfgThatCannotBeWrittenFailsTheStep",
     [](SetupFolder &t) {
         t.Put(L"bios.cfg", "bios/old.bin\r\n");
         // Locking comes after Put, which could not write a locked file. The BIOS copy itself
         // succeeds, so its OK line comes before the error, and yet the step counts as failed.
         t.Lock(L"bios.cfg");
         PutBios(t, L"in\\new.bin");
         PutUsa(t, L"in\\disc.bin");
     },
     L"in\\new.bin",
     L"in\\disc.bin",
     false,
     true,
     {L"  OK: bios\\new.bin", L"  ERROR: could not write bios.cfg.", kNotCompleted},
     {}},
    {"CueSheetNamingAnImageWithBlanks",
     [](SetupFolder &t) {
         // The image is found through a sheet with a REM line before FILE, plain LF ends and a
         // quoted name with blanks. That name has no folder and is looked up beside the sheet.
         t.Put(L"in\\game.cue", "REM COMMENT\nFILE \"Track With Blanks.bin\" BINARY\n");
         PutUsa(t, L"in\\Track With Blanks.bin");
     },
     L"",
     L"in\\game.cue",
     false,
     true,
     {kCopyingImage, kImageInstalled},
     {},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(kInstalledImage), UsaImage()); }},
    {"CueSheetNamingAMissingImageFallsBackToItsOwnName",
     [](SetupFolder &t) {
         // The named image does not exist, so the setup tries the sheet's own name with .bin:
         // Game.CUE leads to Game.bin. The upper-case extension must still be recognized as a cue
         // sheet.
         t.Put(L"in\\Game.CUE", "FILE \"missing.bin\" BINARY\n");
         PutUsa(t, L"in\\Game.bin");
     },
     L"",
     L"in\\Game.CUE",
     false,
     true,
     {kImageInstalled},
     {},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(kInstalledImage), UsaImage()); }},
    {"InstalledImageIsExtractedButNotCopied",
     [](SetupFolder &t) { PutUsa(t, kInstalledImage); },
     L"",
     kInstalledImage,
     false,
     true,
     {L"  OK: SLUS_099.99 (USA) found and extracted to disc\\.", kImageInstalled},
     {kCopyingImage},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(kInstalledCue), kCueSheetBytes); }},
    {"EmptyDiscFieldTakesTheImageTheCheckFinds",
     [](SetupFolder &t) { PutUsa(t, L"gamedata\\other dump.bin"); },
     L"",
     L"",
     false,
     true,
     {kCopyingImage, kImageInstalled},
     {},
     [](SetupFolder &t) { EXPECT_EQ(t.Read(kInstalledImage), UsaImage()); }},
    {"NoDiscImage",
     [](SetupFolder &) {},
     L"",
     L"in\\none.bin",
     false,
     false,
     {L"[2/3] ERROR: no disc image selected or found.", kNotCompleted},
     {L"[2/3] Checking the disc image..."}},
    {"ImageThatFailsExtractionIsNotCopied",
     [](SetupFolder &t) { t.Put(L"in\\small.bin", std::string(999'999, '\0')); },
     L"",
     L"in\\small.bin",
     false,
     false,
     {L"  ERROR: Disc image file is too small or corrupted.", kNotCompleted},
     {kCopyingImage},
     [](SetupFolder &t) {
         EXPECT_FALSE(t.Has(kInstalledImage));
         EXPECT_FALSE(t.Has(kInstalledCue));
     }},
    {"ImageThatCannotBeCopiedWritesNoCueSheet",
     [](SetupFolder &t) {
         PutUsa(t, L"in\\disc.bin");
         t.Put(kInstalledImage, "old");
         // The locked target makes the copy fail after extraction has succeeded. No cue sheet may
         // be written then, as it would describe an image that was not installed.
         t.Lock(kInstalledImage);
     },
     L"",
     L"in\\disc.bin",
     false,
     false,
     {kCopyingImage, L"  ERROR: could not copy the disc image (disk full?).", kNotCompleted},
     {kImageInstalled},
     [](SetupFolder &t) { EXPECT_FALSE(t.Has(kInstalledCue)); }},
    {"CueSheetThatCannotBeWrittenFailsTheStep",
     [](SetupFolder &t) {
         // A usable BIOS makes the first step succeed, so the missing "complete" line can come
         // only from the cue sheet's failure.
         PutBios(t, L"bios\\openbios.bin");
         PutUsa(t, L"in\\disc.bin");
         t.Put(kInstalledCue, "old");
         t.Lock(kInstalledCue);
     },
     L"",
     L"in\\disc.bin",
     true,
     false,
     {L"  ERROR: could not write the cue sheet.", kNotCompleted},
     {kImageInstalled, kComplete}},
};

class SetupRunCases : public testing::TestWithParam<std::tuple<FileSystemMaker, RunCase>> {};

TEST_P(SetupRunCases, LogsAndWrites) {
    const RunCase &c = std::get<1>(GetParam());
    SetupFolder folder(std::get<0>(GetParam()).make());
    c.arrange(folder);
    const std::vector<std::wstring> lines = folder.Run(c.bios, c.disc);
    EXPECT_EQ(folder.outcome.biosOk, c.biosOk);
    EXPECT_EQ(folder.outcome.discOk, c.discOk);
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kSeparator);
    auto at = lines.begin();
    for (const std::wstring &expected : c.expectedLines) {
        // Each search starts at the previous match, so other lines may stand between the expected
        // ones but their order must hold. After a miss, the position is the end and all later
        // lines are reported too. Listing a line twice asks for only one occurrence.
        at = std::find(at, lines.end(), expected);
        EXPECT_NE(at, lines.end()) << "missing or out of order: " << testing::PrintToString(expected)
                                   << " in " << testing::PrintToString(lines);
    }
    for (const std::wstring &absent : c.absentLines)
        EXPECT_EQ(std::find(lines.begin(), lines.end(), absent), lines.end())
            << testing::PrintToString(absent);
    c.check(folder);
}

// What tools/make-test-discs.sh makes for a run of the wizard by hand: the
// test disc in the raw form the tests wrap it into, grown to a size the
// installation check accepts, and a stand-in BIOS, which a run installs whole.
TEST_P(SetupRun, InstallsTheMadeRawImageAndStandInBios) {
    const std::string image = ReadTestDiscFile("usa.bin");
    ASSERT_GE(image.size(), 50'000'000u);
    EXPECT_TRUE(image.starts_with(UsaImage()));
    EXPECT_EQ(image.find_first_not_of('\0', UsaImage().size()), std::string::npos);
    const std::string bios = ReadTestDiscFile("stand-in-bios.bin");
    EXPECT_EQ(bios.size(), size_t(kPlayStationBiosBytes)) << "the wizard greets it as a real BIOS";
    folder.Put(L"test-discs\\usa.bin", image);
    folder.Put(L"test-discs\\stand-in-bios.bin", bios);

    folder.Run(L"test-discs\\stand-in-bios.bin", L"test-discs\\usa.bin");
    EXPECT_TRUE(folder.outcome.Complete());
    EXPECT_TRUE(CheckInstallationStatus(folder.fs()).ready);
}

INSTANTIATE_ON_FILE_SYSTEMS(SetupRun);
INSTANTIATE_TEST_SUITE_P(On, SetupRunCases,
                         testing::Combine(testing::ValuesIn(FileSystemsUnderTest()),
                                          testing::ValuesIn(kRunCases)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// ---- A disk that fills up or a run that dies part-way ----

// Above the size from which the installation check takes an installed image,
// so that a partial copy of it would pass the check.
constexpr size_t kLargeImageBytes = 60'000'000;
// Stops the copy with 9,000,000 of the 60,000,000 bytes still unwritten.
constexpr uint64_t kRoomForPartOfTheImage = 51'000'000;

const std::string &LargeUsaImage() {
    static const std::string image = [] {
        std::string bytes = UsaImage();
        // The zeros go after the real disc data, so extraction still finds the executable and the
        // run gets as far as copying the image.
        bytes.resize(kLargeImageBytes, '\0');
        return bytes;
    }();
    return image;
}

// With DiskFull, writes fail but the setup goes on and reports the failure. With Killed, the disk
// throws and the run ends at once, so no code of the setup can be counted on to clean up
// afterwards.
enum class Fault { DiskFull, Killed };

// One fault case: what the folder holds, the log line after which the fault
// is set, how much is written before it strikes, and what must be left.
struct FaultCase {
    const char *name;
    std::function<void(SetupFolder &)> arrange;
    std::wstring bios, disc;
    // Must equal a logged line exactly. Otherwise the fault is never set, and a Killed case fails
    // because nothing is thrown.
    std::wstring armedAfter;
    Fault fault;
    // Counted in bytes from the moment the fault is set, so earlier writes do not use it up. With
    // 0, the first write already fails.
    uint64_t room;
    std::function<void(SetupFolder &)> check;
};
void PrintTo(const FaultCase &c, std::ostream *out) {
    *out << c.name;
}

// Logged between the BIOS copy and the writing of bios.cfg, so a fault set here with no room hits
// bios.cfg and leaves the copied BIOS whole.
const std::wstring kBiosCopied = L"  OK: bios\\new.bin";
// When the picked image is the installed one, no copy follows this line and the next file written
// is the cue sheet.
const std::wstring kExtracted = L"  OK: SLUS_099.99 (USA) found and extracted to disc\\.";
const std::wstring kInstalledImageTemporary = kInstalledImage + L".tmp";

void PutOldBiosSetting(SetupFolder &f) {
    // The old BIOS has to exist, as ExpectOldBiosSetting asks the installation check for its path.
    // By then bios\new.bin is there too, so only the kept bios.cfg line can make the check choose
    // the old one.
    PutBios(f, L"bios\\old.bin", 'o');
    f.Put(L"bios.cfg", "bios/old.bin\r\n");
    PutBios(f, L"in\\new.bin", 'n');
    PutUsa(f, L"in\\disc.bin");
}
void ExpectOldBiosSetting(SetupFolder &f) {
    EXPECT_EQ(f.Read(L"bios.cfg"), "bios/old.bin\r\n");
    EXPECT_EQ(CheckInstallationStatus(f.fs()).biosPath, f.At(L"bios/old.bin"));
}
void PutInstalledImageAndOldCueSheet(SetupFolder &f) {
    PutUsa(f, kInstalledImage);
    f.Put(kInstalledCue, "old cue sheet\r\n");
}
void ExpectNoInstalledImage(SetupFolder &f) {
    EXPECT_FALSE(f.Has(kInstalledImage));
    // The installation check must not take a leftover temporary file in gamedata for a disc image,
    // even one of 51,000,000 bytes.
    EXPECT_FALSE(CheckInstallationStatus(f.fs()).discFound);
}

// Room for most of a BIOS: a partial copy would pass the installation check's size rule.
constexpr uint64_t kRoomForPartOfTheBios = 510'000;

// The executable an earlier run extracted, and room for most of the one the
// test disc holds: a cut copy would pass the installation check's rules.
const std::wstring kChecking = L"[2/3] Checking the disc image...";
const std::wstring kExecutable = L"disc\\SLUS_099.99";
constexpr uint64_t kRoomForPartOfTheExecutable = 550'000;

std::string EarlierExecutable() {
    return "PS-X EXE" + std::string(600'000, 'e');
}
void PutEarlierExecutable(SetupFolder &f) {
    f.Put(kExecutable, EarlierExecutable());
    PutUsa(f, L"in\\disc.bin");
}
void ExpectEarlierExecutable(SetupFolder &f) {
    EXPECT_TRUE(f.Read(kExecutable) == EarlierExecutable());
    EXPECT_TRUE(CheckInstallationStatus(f.fs()).slusFound);
}

const FaultCase kFaultCases[] = {
    {"BiosCopyOnAFullDiskKeepsTheBiosThere",
     [](SetupFolder &t) {
         PutBios(t, L"bios\\new.bin", 'o');
         PutBios(t, L"in\\new.bin", 'n');
         PutUsa(t, L"in\\disc.bin");
     },
     L"in\\new.bin", L"in\\disc.bin", kCopyingBios, Fault::DiskFull, kRoomForPartOfTheBios,
     [](SetupFolder &t) {
         // Compared inside EXPECT_TRUE so that a failure does not print two strings of half a
         // megabyte each.
         EXPECT_TRUE(t.Read(L"bios\\new.bin") == BiosBytes('o'));
         EXPECT_FALSE(t.Has(L"bios\\new.bin.tmp"));
     }},
    {"RunKilledMidBiosCopyLeavesNoPartialBios",
     [](SetupFolder &t) {
         PutBios(t, L"in\\new.bin", 'n');
         PutUsa(t, L"in\\disc.bin");
     },
     L"in\\new.bin", L"in\\disc.bin", kCopyingBios, Fault::Killed, kRoomForPartOfTheBios,
     [](SetupFolder &t) { EXPECT_FALSE(t.Has(L"bios\\new.bin")); }},
    {"ImageCopyOnAFullDiskLeavesNoPartialImage",
     [](SetupFolder &t) { t.Put(L"in\\disc.bin", LargeUsaImage()); }, L"", L"in\\disc.bin", kCopyingImage,
     Fault::DiskFull, kRoomForPartOfTheImage,
     [](SetupFolder &t) {
         ExpectNoInstalledImage(t);
         EXPECT_FALSE(t.Has(kInstalledImageTemporary));
         EXPECT_FALSE(t.Has(kInstalledCue));
     }},
    {"ImageCopyOnAFullDiskKeepsTheImageThere",
     [](SetupFolder &t) {
         // Made as large as the new image so that the installation check accepts it. The check
         // below can then show that the old image is still usable after the failed copy.
         t.Put(kInstalledImage, std::string(kLargeImageBytes, 'o'));
         t.Put(L"in\\disc.bin", LargeUsaImage());
     },
     L"", L"in\\disc.bin", kCopyingImage, Fault::DiskFull, kRoomForPartOfTheImage,
     [](SetupFolder &t) {
         EXPECT_TRUE(t.Read(kInstalledImage) == std::string(kLargeImageBytes, 'o'));
         EXPECT_TRUE(CheckInstallationStatus(t.fs()).discFound);
         EXPECT_FALSE(t.Has(kInstalledImageTemporary));
     }},
    {"RunKilledMidCopyLeavesNoImage", [](SetupFolder &t) { t.Put(L"in\\disc.bin", LargeUsaImage()); }, L"",
     L"in\\disc.bin", kCopyingImage, Fault::Killed, kRoomForPartOfTheImage, ExpectNoInstalledImage},
    {"ExecutableOnAFullDiskKeepsTheEarlierOne", PutEarlierExecutable, L"", L"in\\disc.bin", kChecking,
     Fault::DiskFull, kRoomForPartOfTheExecutable,
     [](SetupFolder &t) {
         ExpectEarlierExecutable(t);
         EXPECT_FALSE(t.Has(kExecutable + L".tmp"));
     }},
    {"RunKilledWritingTheExecutableKeepsTheEarlierOne", PutEarlierExecutable, L"", L"in\\disc.bin", kChecking,
     Fault::Killed, kRoomForPartOfTheExecutable, ExpectEarlierExecutable},
    {"RunKilledWritingTheFirstExecutableLeavesNone", [](SetupFolder &t) { PutUsa(t, L"in\\disc.bin"); }, L"",
     L"in\\disc.bin", kChecking, Fault::Killed, kRoomForPartOfTheExecutable,
     [](SetupFolder &t) {
         EXPECT_FALSE(t.Has(kExecutable));
         EXPECT_FALSE(CheckInstallationStatus(t.fs()).slusFound);
     }},
    {"BiosCfgOnAFullDiskKeepsItsLine", PutOldBiosSetting, L"in\\new.bin", L"in\\disc.bin", kBiosCopied,
     Fault::DiskFull, 0,
     [](SetupFolder &t) {
         ExpectOldBiosSetting(t);
         EXPECT_FALSE(t.Has(L"bios.cfg.tmp"));
     }},
    {"RunKilledWritingBiosCfgKeepsItsLine", PutOldBiosSetting, L"in\\new.bin", L"in\\disc.bin", kBiosCopied,
     Fault::Killed, 0, ExpectOldBiosSetting},
    {"CueSheetOnAFullDiskKeepsItsContent", PutInstalledImageAndOldCueSheet, L"", kInstalledImage, kExtracted,
     Fault::DiskFull, 0,
     [](SetupFolder &t) {
         EXPECT_EQ(t.Read(kInstalledCue), "old cue sheet\r\n");
         EXPECT_FALSE(t.Has(kInstalledCue + L".tmp"));
     }},
    {"RunKilledWritingTheCueSheetKeepsItsContent", PutInstalledImageAndOldCueSheet, L"", kInstalledImage,
     kExtracted, Fault::Killed, 0,
     [](SetupFolder &t) { EXPECT_EQ(t.Read(kInstalledCue), "old cue sheet\r\n"); }},
};

class SetupFaults : public testing::TestWithParam<std::tuple<FileSystemMaker, FaultCase>> {};

TEST_P(SetupFaults, LeaveEveryFileWholeOrAsItWas) {
    const FaultCase &c = std::get<1>(GetParam());
    SetupFolder folder(std::get<0>(GetParam()).make());
    c.arrange(folder);
    const auto armAfterTheLine = [&](const std::wstring &line) {
        if (line != c.armedAfter) return;
        if (c.fault == Fault::DiskFull) folder.disk().FillAfter(c.room);
        if (c.fault == Fault::Killed) folder.disk().KillAfter(c.room);
    };
    if (c.fault == Fault::Killed) {
        // Run does not return here, so there is no outcome and no log to compare; only the
        // folder's state is checked.
        EXPECT_THROW(folder.Run(c.bios, c.disc, armAfterTheLine), Killed);
    } else {
        const std::vector<std::wstring> lines = folder.Run(c.bios, c.disc, armAfterTheLine);
        // A full disk must be reported and not just survived: the run returns normally, but as not
        // completed.
        EXPECT_FALSE(folder.outcome.Complete());
        EXPECT_NE(std::find(lines.begin(), lines.end(), kNotCompleted), lines.end());
    }
    c.check(folder);
}

// A run after one that died mid-copy installs the image and leaves nothing behind.
TEST_P(SetupRun, RunAfterAKilledCopyInstallsTheImage) {
    folder.Put(L"in\\disc.bin", LargeUsaImage());
    const auto killMidCopy = [&](const std::wstring &line) {
        if (line == kCopyingImage) folder.disk().KillAfter(kRoomForPartOfTheImage);
    };
    EXPECT_THROW(folder.Run(L"", L"in\\disc.bin", killMidCopy), Killed);
    // Both runs use the same FaultyDisk, so the fault has to be cleared or the second run would
    // meet it as well.
    folder.disk().Repair();
    // Runs without a callback, so no new fault is set. No BIOS is picked, which is why only discOk
    // is expected below.
    folder.Run(L"", L"in\\disc.bin");
    EXPECT_TRUE(folder.outcome.discOk);
    EXPECT_TRUE(folder.Read(kInstalledImage) == LargeUsaImage());
    // The killed run may have left this file; the second run has to replace or remove it on the
    // way to the finished image.
    EXPECT_FALSE(folder.Has(kInstalledImageTemporary));
}

INSTANTIATE_TEST_SUITE_P(On, SetupFaults,
                         testing::Combine(testing::ValuesIn(FileSystemsUnderTest()),
                                          testing::ValuesIn(kFaultCases)),
                         [](const auto &info) {
                             // Joins the file system's name and the case's name with an
                             // underscore, so a failure shows which pair broke and one pair can be
                             // chosen with a test filter.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
