// The cue sheet scan, and its resolution to an image beside the sheet.
#include "core/disc/cue_sheet.h"
#include "doubles/memory_file_system.h"
#include "folder_test.h"

namespace {

struct CueCase {
    const char *name;
    std::string text;
    // No name at all and an empty name are different results: `EmptyName` expects an empty string,
    // and the good name on its next line is not tried.
    std::optional<std::string> imageName;
};
void PrintTo(const CueCase &c, std::ostream *out) {
    *out << c.name;
}

class CueScan : public testing::TestWithParam<CueCase> {};

TEST_P(CueScan, FindsTheQuotedName) {
    const std::optional<std::string_view> name = CueSheetImageName(GetParam().text);
    // The scan returns a view, so it is copied into a string to compare it with the expected
    // optional.
    EXPECT_EQ(name ? std::optional<std::string>(*name) : std::nullopt, GetParam().imageName);
}

// The name is what stands between the first two quotes after `FILE` on the same line. In `"x.bin"
// FILE "y.bin"` the earlier pair is passed over, and `PROFILE` matches because the keyword needs
// no word boundary. A line with a single quote is given up and does not pair with a quote on the
// next line.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CueScan,
    testing::Values(
        CueCase{"AsTheWizardWritesIt",
                "FILE \"Hollowmoor 3 - Kelthorn (USA, Canada).bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n"
                "    INDEX 01 00:00:00\r\n",
                "Hollowmoor 3 - Kelthorn (USA, Canada).bin"},
        CueCase{"AfterAComment", "REM COMMENT\nFILE \"My Game (Disc 1).bin\" BINARY\n",
                "My Game (Disc 1).bin"},
        CueCase{"OneQuoteOnlyTriesTheNextLine", "FILE \"broken.bin BINARY\nFILE \"good.bin\" BINARY",
                "good.bin"},
        CueCase{"NoFileLine", "REM only\n  TRACK 01 MODE2/2352\n", std::nullopt},
        CueCase{"Empty", "", std::nullopt},
        CueCase{"KeywordIsCaseSensitive", "file \"a.bin\" BINARY\n", std::nullopt},
        CueCase{"QuotesBeforeTheKeywordDoNotCount", "\"x.bin\" FILE \"y.bin\" BINARY", "y.bin"},
        CueCase{"KeywordAnywhereInTheLine", "REM PROFILE \"odd.bin\"\n", "odd.bin"},
        CueCase{"EmptyName", "FILE \"\" BINARY\nFILE \"later.bin\" BINARY\n", ""},
        CueCase{"NameWithoutPath", "FILE \"sub\\disc.bin\" BINARY\n", "sub\\disc.bin"}),
    [](const auto &info) { return std::string(info.param.name); });

class CueResolution : public FolderTest {};

// C3 A9 in the sheet is decoded as UTF-8, and the folder in front of the name comes from the
// sheet's own path.
TEST_P(CueResolution, NameIsTakenBesideTheSheet) {
    Put(L"Cópia do disco\\Jogo Léo.cue", "REM x\r\nFILE \"Disco L\xc3\xa9o (USA).bin\" BINARY\r\n");
    Put(L"Cópia do disco\\Disco Léo (USA).bin", "image");
    const std::wstring image = ResolveBinFromCue(fs(), At(L"Cópia do disco\\Jogo Léo.cue"));
    EXPECT_EQ(image, At(L"Cópia do disco\\Disco Léo (USA).bin"));
    EXPECT_TRUE(fs().Exists(image));
}

TEST_P(CueResolution, Latin1NameIsReadBytePerCharacter) {
    // E9 followed by `o` is not valid UTF-8, so each byte becomes the character of the same
    // number. No image is placed here: the path is built without the image having to exist.
    Put(L"a/Jogo.cue", "FILE \"Disco L\xe9o.bin\" BINARY\n");
    EXPECT_EQ(ResolveBinFromCue(fs(), At(L"a/Jogo.cue")), At(L"a/Disco Léo.bin"));
}

// Callers get the same empty path for a sheet that cannot be read and for one that names no image.
TEST_P(CueResolution, MissingSheetOrNoNameGivesNothing) {
    EXPECT_EQ(ResolveBinFromCue(fs(), At(L"none.cue")), L"");
    Put(L"empty.cue", "REM nothing\n");
    EXPECT_EQ(ResolveBinFromCue(fs(), At(L"empty.cue")), L"");
}

INSTANTIATE_ON_FILE_SYSTEMS(CueResolution);

// With no separator in the sheet's path there is no folder to put in front, and none is made up.
TEST(CueResolution, SheetWithoutFolderGivesTheNameAlone) {
    MemoryFileSystem fs;
    fs.AddFile(L"game.cue", "FILE \"game.bin\" BINARY\n");
    EXPECT_EQ(ResolveBinFromCue(fs, L"game.cue"), L"game.bin");
}

} // namespace
