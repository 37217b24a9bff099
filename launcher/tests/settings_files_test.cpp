// The settings files, the mod state file and the sharp-font build in a build
// folder, byte for byte, on each file system under test.
#include <gtest/gtest.h>

#include <algorithm>

#include "config_printer.h"
#include "core/mod_state/mod_state.h"
#include "core/settings/settings.h"
#include "core/settings/settings_text.h"
#include "core/sharp_font/sharp_font.h"
#include "core/sharp_font/sharp_font_text.h"
#include "core/texts/text_encoding.h"
#include "doubles/memory_file_system.h"
#include "folder_test.h"
#include "raw_image_codec.h"
#include "test_images.h"

namespace {

// The launcher runs from the test's folder, next to a game runtime, so that
// the folder is the build folder.
class SettingsFiles : public FolderTest {
  protected:
    // The base fixture goes first, because PlaceLauncher already writes through the file system
    // under test.
    void SetUp() override {
        FolderTest::SetUp();
        PlaceLauncher();
    }
    // A fresh, empty build folder for each round of a test that loops.
    void Renew() {
        // The new file system replaces the old one, so the images helper has to be made again for
        // it; PlaceLauncher does that too.
        under_ = GetParam().make();
        PlaceLauncher();
    }
    void PlaceLauncher() {
        under_.placeLauncherAt(At(L"launcher.exe"));
        Put(L"Hollowmoor3.exe", "MZ");
        images_ = TestImagesFor(fs());
    }

    ImageCodec &codec() { return *images_.codec; }
    // Gives nullopt for a file that cannot be read, which keeps a missing file apart from an empty
    // one in the comparisons.
    std::optional<std::string> Get(const std::wstring &relative) {
        std::string bytes;
        if (!fs().ReadWholeFile(At(relative), bytes)) return std::nullopt;
        return bytes;
    }
    bool Has(const std::wstring &relative) { return fs().Exists(At(relative)); }
    // Makes each parent before the folder itself: for "mods\hd-pack" first "mods", then the whole
    // path. Results are ignored, so folders that already exist do no harm.
    void Folders(const std::wstring &relative) {
        for (size_t cut = relative.find(L'\\'); cut != std::wstring::npos;
             cut = relative.find(L'\\', cut + 1))
            fs().MakeFolder(At(relative.substr(0, cut)));
        fs().MakeFolder(At(relative));
    }
    // The content is arbitrary, because the package counts as installed as soon as this path
    // exists.
    void InstallHdPackage() {
        Put(L"mods\\bundled\\psx.enhancement.hd-textures\\1.0.0\\manifest.toml", "id = 1\n");
    }
    // The order of a folder listing is not part of what is tested, so both sides are sorted before
    // they are compared.
    static std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
        std::sort(names.begin(), names.end());
        return names;
    }

    // The launcher's configuration block as it writes it for this build folder.
    std::string LauncherBlock(std::string_view dump) {
        // The pack path depends on the folder of the file system under test, so the expected text
        // is built at run time, in UTF-8 and with forward slashes.
        std::string pack = EncodeUtf8(At(L"mods\\hd-pack\\sharp-font"));
        std::replace(pack.begin(), pack.end(), '\\', '/');
        // The block begins with an empty line, so appending it to "format_version = 2\n" leaves
        // one blank line between them.
        return "\n[[package]]\nid = \"psx.enhancement.hd-textures\"\n\n[[feature]]\n"
               "package_id = \"psx.enhancement.hd-textures\"\nid = \"hd-textures\"\nenabled = true\n"
               "[feature.values]\ndump = \"" +
               std::string(dump) + "\"\nreplacements = \"true\"\n[feature.resources]\npack = \"" + pack +
               "\"\n";
    }

    TestImages images_;
};

// ---- Loading ----

TEST_P(SettingsFiles, NoSettingsFilesGiveTheDefaultsAndTheModStateFlag) {
    EXPECT_EQ(LoadConfig(fs()), GameConfig{});
    // The sharp-font flag comes from the mod state file, so it is set even though no settings file
    // exists.
    Put(L"mods\\state.toml", "format_version = 2\n" + LauncherBlock("true"));
    GameConfig expected;
    expected.sharp_font = true;
    EXPECT_EQ(LoadConfig(fs()), expected);
}

TEST_P(SettingsFiles, SettingsTomlThatExistsShadowsGameTomlEvenWhenUseless) {
    // The first check proves that game.toml is readable and differs from the defaults. Without it,
    // the later default results would not show that the file was shadowed.
    Put(L"game.toml", "[video]\nfullscreen = false\nrenderer = \"software\"\n");
    GameConfig from_game;
    from_game.fullscreen = false;
    from_game.renderer = L"software";
    EXPECT_EQ(LoadConfig(fs()), from_game);

    Put(L"settings.toml", "");
    EXPECT_EQ(LoadConfig(fs()), GameConfig{}) << "an empty settings.toml";
    // The file has to go first, so that a folder can take its name.
    fs().Remove(At(L"settings.toml"));
    Folders(L"settings.toml");
    EXPECT_EQ(LoadConfig(fs()), GameConfig{}) << "a folder named settings.toml";
}

// ---- Saving ----

GameConfig SomeChoices() {
    // The sharp font keeps its default, off, so that saving these choices does not bring the mod
    // state into play.
    GameConfig c;
    c.language = L"es";
    c.aspect_ratio = L"4:3";
    c.fullscreen = false;
    c.renderer = L"software";
    c.internal_resolution = L"1440p";
    c.fast_doors = false;
    c.modern_turn_speed = 300;
    c.infinite_ammo = true;
    return c;
}

TEST_P(SettingsFiles, SaveWritesSettingsTomlWholeAndReadsBack) {
    // The old text is long on purpose: a save that overwrote in place without truncating would
    // leave its tail behind.
    Put(L"settings.toml", "old settings that are longer than the new ones would ever be ........");
    ASSERT_TRUE(SaveConfig(fs(), codec(), SomeChoices()));
    EXPECT_EQ(Get(L"settings.toml"), FormatSettingsToml(SomeChoices()));
    EXPECT_FALSE(Has(L"settings.toml.tmp"));
    EXPECT_FALSE(Has(L"game.toml")) << "game.toml is never created";
    EXPECT_FALSE(Has(L"mods")) << "without the sharp font the mod state is left alone";
    EXPECT_EQ(LoadConfig(fs()), SomeChoices());
}

// Of a settings file longer than any the launcher or the runtime writes, the
// whole lines within the bound count, and the line across it does not; such a
// game.toml is not patched.
TEST_P(SettingsFiles, OversizedSettingsFilesCountTheWholeLinesWithinTheBound) {
    const std::string first_lines = "[video]\nfullscreen = false\n", last_line = "language = \"es\"\n";
    const std::string largest =
        first_lines + std::string(kLongestSettingsFile - first_lines.size() - last_line.size(), '\n') +
        last_line;
    GameConfig windowed;
    windowed.fullscreen = false;
    GameConfig spanish = windowed;
    spanish.language = L"es";
    for (const wchar_t *name : {L"settings.toml", L"game.toml"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        Renew();
        Put(name, largest);
        EXPECT_EQ(LoadConfig(fs()), spanish);
        Put(name, "\n" + largest);
        EXPECT_EQ(LoadConfig(fs()), windowed);
    }
    ASSERT_TRUE(SaveConfig(fs(), codec(), SomeChoices()));
    EXPECT_TRUE(Get(L"game.toml") == "\n" + largest) << "an oversized game.toml is not rewritten";
}

// The player's own settings followed by junk: they come up as the player left
// them, and the next save writes them back.
TEST_P(SettingsFiles, SettingsBeforeJunkSurviveTheNextSave) {
    Put(L"settings.toml", FormatSettingsToml(SomeChoices()) + std::string(kLongestSettingsFile, '\xff'));
    const GameConfig loaded = LoadConfig(fs());
    EXPECT_EQ(loaded, SomeChoices());
    ASSERT_TRUE(SaveConfig(fs(), codec(), loaded));
    EXPECT_EQ(Get(L"settings.toml"), FormatSettingsToml(SomeChoices()));
}

TEST_P(SettingsFiles, SavePatchesTheVideoKeysOfGameToml) {
    // The same key stands in two sections to show that just the one under [video] changes. Unknown
    // keys such as vsync stay, keys that are missing are not added, and the rewritten file gets CR
    // LF line ends.
    Put(L"game.toml",
        "[general]\nfullscreen = true\n[video]\nfullscreen = true\nfast_doors = true\nvsync = 1\n");
    ASSERT_TRUE(SaveConfig(fs(), codec(), SomeChoices()));
    EXPECT_EQ(Get(L"game.toml"), "[general]\r\nfullscreen = true\r\n[video]\r\nfullscreen = false\r\n"
                                 "fast_doors = false\r\nvsync = 1\r\n");
    EXPECT_FALSE(Has(L"game.toml.tmp"));
}

TEST_P(SettingsFiles, GameTomlThatAlreadyMatchesIsNotRewritten) {
    // Its LF line ends would become CR LF if it were.
    const std::string matching = "[video]\nfullscreen = false\naspect_ratio = \"4:3\"\n";
    // Both keys agree with SomeChoices, and the absence of the other video keys does not count as
    // a difference.
    Put(L"game.toml", matching);
    ASSERT_TRUE(SaveConfig(fs(), codec(), SomeChoices()));
    EXPECT_EQ(Get(L"game.toml"), matching);
}

// How a file is kept from being replaced.
enum class Fault { TargetHeldOpen, TemporaryIsAFolder, TemporaryHeldOpen, WriteFails };

// Each of the three files meets each fault in a fresh folder. The old content must survive
// whichever step of writing the temporary copy and moving it over the target fails.
TEST_P(SettingsFiles, FailedReplacementKeepsEachFileAsItWas) {
    struct File {
        std::wstring name;
        std::string old_content;
        bool save_result;       // what SaveConfig reports when this file cannot be replaced
        bool temporary_deleted; // after a failed write or move
    };
    // The mod state file keeps its temporary copy after a failure; the settings files do not.
    const File files[] = {
        {L"settings.toml", "fullscreen = 1\n", false, true},
        {L"game.toml", "[video]\nfullscreen = true\n", true, true},
        {L"mods\\state.toml", "format_version = 2\n[[package]]\nid = \"other\"\n", false, false}};
    for (const File &file : files) {
        for (Fault fault : {Fault::TargetHeldOpen, Fault::TemporaryIsAFolder, Fault::TemporaryHeldOpen,
                            Fault::WriteFails}) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(file.name) << " fault " << int(fault));
            Renew();
            // The cast gives null on a file system that is not the in-memory one, and the write
            // fault is then skipped.
            auto *memory = dynamic_cast<MemoryFileSystem *>(&fs());
            if (fault == Fault::WriteFails && !memory) continue; // real disks do not fail on demand
            InstallHdPackage(); // so that the mod state file is rewritten too
            // All three files exist in each round, so the checks below can tell which were
            // replaced and which were left.
            for (const File &f : files)
                Put(f.name, f.old_content);
            const std::wstring temporary = file.name + L".tmp";
            switch (fault) {
            case Fault::TargetHeldOpen:
                under_.lock(At(file.name));
                break;
            case Fault::TemporaryIsAFolder:
                ASSERT_TRUE(fs().MakeFolder(At(temporary)));
                break;
            case Fault::TemporaryHeldOpen:
                // The temporary file must exist before it can be locked.
                Put(temporary, "stale");
                under_.lock(At(temporary));
                break;
            case Fault::WriteFails:
                memory->FailWritesTo(At(temporary));
                break;
            }
            GameConfig config = SomeChoices();
            // Together with the installed package this makes SaveConfig rewrite the mod state
            // file; otherwise the third file would not be written at all.
            config.sharp_font = true;
            // A game.toml that cannot be replaced does not fail the save; the other two files do.
            EXPECT_EQ(SaveConfig(fs(), codec(), config), file.save_result);
            EXPECT_EQ(Get(file.name), file.old_content);
            // In the other two faults the test itself put something at the temporary path, so its
            // presence would say nothing about the launcher's cleanup.
            if (fault == Fault::TargetHeldOpen || fault == Fault::WriteFails) {
                EXPECT_EQ(Has(temporary), !file.temporary_deleted);
            }
            // settings.toml is written first, and its failure stops the save before the other
            // files. When one of those fails instead, settings.toml already holds the new choices.
            if (file.name == L"settings.toml") {
                for (const File &other : {files[1], files[2]})
                    EXPECT_EQ(Get(other.name), other.old_content) << "nothing else happens";
            } else {
                EXPECT_EQ(Get(L"settings.toml"), FormatSettingsToml(config));
            }
        }
    }
}

// ---- Mod state ----

TEST_P(SettingsFiles, SharpFontOffWithoutStateFileCreatesNothing) {
    // Turning off something that was not on counts as success.
    EXPECT_TRUE(SaveSharpFont(fs(), codec(), false));
    EXPECT_FALSE(Has(L"mods"));
}

TEST_P(SettingsFiles, SharpFontOnWritesTheVersionAndTheLauncherBlock) {
    // No font dump exists yet, so the block asks for dumping with "true". The folders for dumps
    // and replacements are made even though there is nothing to build.
    ASSERT_TRUE(SaveSharpFont(fs(), codec(), true));
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n" + LauncherBlock("true"));
    EXPECT_FALSE(Has(L"mods\\state.toml.tmp"));
    for (const wchar_t *folder :
         {L"mods\\hd-pack\\sharp-font\\dumps", L"mods\\hd-pack\\sharp-font\\replacements"})
        EXPECT_TRUE(Has(folder)) << testing::PrintToString(std::wstring(folder));

    // The second save drops the block written by the first before it appends a new one, so the
    // blocks do not pile up.
    ASSERT_TRUE(SaveSharpFont(fs(), codec(), true));
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n" + LauncherBlock("true")) << "one copy only";
    EXPECT_TRUE(ReadSharpFontFlag(fs()));
}

TEST_P(SettingsFiles, SharpFontOffDropsTheLauncherBlocksAndKeepsTheOthers) {
    const std::string other =
        "[[package]]\nid = \"psx.widescreen\"\n\n[[feature]]\npackage_id = \"psx.widescreen\"\n"
        "enabled = true\n";
    // The mixed line ends and trailing blank lines show what a rewrite normalises: lines end in LF
    // and the blank ones at the end of the file are dropped.
    Put(L"mods\\state.toml",
        "format_version = 2\r\n# mine\r\n" + LauncherBlock("false") + other + "\n \t\n\n");
    ASSERT_TRUE(SaveSharpFont(fs(), codec(), false));
    // The blank line that opened the launcher's blocks belongs to block 0 and stays.
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n# mine\n\n" + other);
    EXPECT_FALSE(LoadConfig(fs()).sharp_font);

    ASSERT_TRUE(SaveSharpFont(fs(), codec(), true));
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n# mine\n\n" + other + LauncherBlock("true"))
        << "other blocks stay in front of the launcher's";
}

TEST_P(SettingsFiles, ForeignHdConfigurationOwnsTheFileUntilTheSharpFontIsOn) {
    const std::string foreign =
        "format_version = 2\n[[feature]]\npackage_id = \"psx.enhancement.hd-textures\"\n"
        "id = \"hd-textures\"\nenabled = true\npack = \"D:/packs/crisp\"\n";
    const std::string with_ours = foreign + LauncherBlock("true");
    // The file holds a foreign block and the launcher's own. The foreign one decides, so turning
    // the font off leaves even the launcher's block in place.
    Put(L"mods\\state.toml", with_ours);
    ASSERT_TRUE(SaveSharpFont(fs(), codec(), false));
    EXPECT_EQ(Get(L"mods\\state.toml"), with_ours) << "turning off touches nothing";

    // Turning it on drops all blocks of the package, the foreign one included, and leaves a single
    // launcher block.
    ASSERT_TRUE(SaveSharpFont(fs(), codec(), true));
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n" + LauncherBlock("true"));
}

// A mod state file longer than any the runtime writes holds no sharp-font
// state for the launcher and is never replaced.
TEST_P(SettingsFiles, OversizedStateFileIsNeitherReadNorWritten) {
    InstallHdPackage();
    const std::string head = "format_version = 2\n" + LauncherBlock("true");
    const std::string largest = head + std::string(kLongestModStateFile - head.size(), '\n');
    Put(L"mods\\state.toml", largest);
    EXPECT_TRUE(LoadConfig(fs()).sharp_font) << "a file of the bound is read";

    const std::string oversized = largest + "\n";
    Put(L"mods\\state.toml", oversized);
    EXPECT_FALSE(LoadConfig(fs()).sharp_font);
    EXPECT_FALSE(SaveSharpFont(fs(), codec(), true));
    EXPECT_TRUE(SaveSharpFont(fs(), codec(), false));
    EXPECT_TRUE(Get(L"mods\\state.toml") == oversized);
    EXPECT_FALSE(Has(L"mods\\hd-pack")) << "no build was started";
}

TEST_P(SettingsFiles, HdPackageIsInstalledWhenItsManifestPathExists) {
    EXPECT_FALSE(HdPackageInstalled(fs()));
    Folders(L"mods\\bundled\\psx.enhancement.hd-textures\\1.0.0\\manifest.toml");
    EXPECT_TRUE(HdPackageInstalled(fs())) << "a folder of that name counts";
}

TEST_P(SettingsFiles, SaveConfigAppliesTheSharpFontOnlyWithThePackage) {
    GameConfig config;
    config.sharp_font = true;
    // The save still reports success, as a missing package is not an error.
    ASSERT_TRUE(SaveConfig(fs(), codec(), config));
    EXPECT_FALSE(Has(L"mods\\state.toml")) << "no package: the sharp font is treated as off";

    InstallHdPackage();
    ASSERT_TRUE(SaveConfig(fs(), codec(), config));
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n" + LauncherBlock("true"));
    EXPECT_TRUE(LoadConfig(fs()).sharp_font);

    config.sharp_font = false;
    ASSERT_TRUE(SaveConfig(fs(), codec(), config));
    // The blank line before the launcher's blocks now ends the file, so it is trimmed and the
    // version line alone remains.
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n");
}

// ---- Sharp font ----

constexpr const wchar_t *kDumps = L"mods\\hd-pack\\sharp-font\\dumps";
constexpr const wchar_t *kReplacements = L"mods\\hd-pack\\sharp-font\\replacements";

// For font A054F93CA3CFD0A5, id 0002 and 16 by 8 this gives
// "texupload-P4-A054F93CA3CFD0A5-0002-00000000-0-1-16x8-8-9.png". The size in the name is
// independent of the image stored under it, which some tests use.
std::wstring DumpName(std::wstring_view font, std::wstring_view id, int width, int height) {
    return L"texupload-P4-" + std::wstring(font) + L"-" + std::wstring(id) + L"-00000000-0-1-" +
           std::to_wstring(width) + L"x" + std::to_wstring(height) + L"-8-9.png";
}

// A font-like image: opaque, semi-transparent and clear pixels in diagonal
// strokes, so that EPX changes corners and alpha matters.
Argb FontLike(int32_t width, int32_t height) {
    const uint32_t palette[] = {0x00000000, 0xFFFFFFFF, 0x80FF8040, 0xFF102030};
    Argb image{width, height, {}};
    // Pixels are added row by row, as Argb expects. At x = 4, y = 2 the index is (6 / 3 + 8 % 5) %
    // 4 = 5 % 4 = 1, opaque white.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.pixels.push_back(palette[((x + y) / 3 + (x * y) % 5) % 4]);
    return image;
}

TEST_P(SettingsFiles, BuildEnlargesTheLargestDumpOfEachTextureFourTimes) {
    // The two main-font dumps share the id 0001, so they stand for one texture and the 250x80 one
    // is taken. The P8 name and notes.png do not match a font dump.
    const std::wstring main_small = DumpName(kMainFontId, L"0001", 240, 70);
    const std::wstring main_large = DumpName(kMainFontId, L"0001", 250, 80);
    const std::wstring other_font = DumpName(L"A054F93CA3CFD0A5", L"0002", 16, 8);
    const std::wstring wrong_bits = L"texupload-P8-564BA4ED51F23272-0001-00000000-0-1-256x128-8-9.png";
    const std::pair<std::wstring, Argb> dumps[] = {{main_small, FontLike(240, 70)},
                                                   {main_large, FontLike(250, 80)},
                                                   {other_font, FontLike(16, 8)},
                                                   {wrong_bits, FontLike(4, 4)},
                                                   {L"notes.png", FontLike(2, 2)}};
    for (const auto &[name, image] : dumps)
        Put(std::wstring(kDumps) + L"\\" + name, images_.encodeDump(image));
    // A leftover from an earlier build, which must be gone after this one.
    Put(std::wstring(kReplacements) + L"\\stale.png", "old");
    InstallHdPackage();
    EXPECT_TRUE(FontDumpReady(fs()));

    ASSERT_TRUE(SaveSharpFont(fs(), codec(), true));
    // Once replacements have been built, dumping is switched off with "false".
    EXPECT_EQ(Get(L"mods\\state.toml"), "format_version = 2\n" + LauncherBlock("false"));
    EXPECT_EQ(Sorted(ListPngs(fs(), At(kReplacements))), Sorted({main_large, other_font}));
    EXPECT_EQ(Sorted(ListPngs(fs(), At(kDumps))), Sorted({main_small, main_large, other_font}))
        << "names that are no font dumps are pruned, smaller duplicates stay";
    for (const auto &[name, source] : {dumps[1], dumps[2]}) {
        // Loading through the same codec compares pixels and not bytes, so the encoding of the
        // saved file does not matter.
        std::optional<Argb> built = codec().LoadPng(At(std::wstring(kReplacements) + L"\\" + name));
        ASSERT_TRUE(built);
        EXPECT_EQ(built->width, source.width * 4);
        EXPECT_EQ(built->height, source.height * 4);
        // Two doublings give the factor four: the 250x80 dump becomes 1000x320.
        EXPECT_TRUE(*built == Epx2(Epx2(source))) << "pixels of " << testing::PrintToString(name);
    }
    EXPECT_EQ(ChooseSharpFontBoxState(HdPackageInstalled(fs()), true, FontDumpReady(fs())),
              SharpFontBoxState::Ready);
}

TEST_P(SettingsFiles, BuildWithoutAReadyDumpOnlyEmptiesTheReplacements) {
    // Neither a large dump of another font nor a 256x64 one of the main font makes the dump ready.
    const std::wstring names[] = {DumpName(L"A054F93CA3CFD0A5", L"0002", 512, 512),
                                  DumpName(kMainFontId, L"0001", 256, 64), L"notes.png"};
    for (const std::wstring &name : names)
        Put(std::wstring(kDumps) + L"\\" + name, images_.encodeDump(FontLike(4, 4)));
    Put(std::wstring(kReplacements) + L"\\stale.png", "old");
    EXPECT_FALSE(FontDumpReady(fs()));
    // The returned text is the value for the "dump" line: "true" keeps dumping on because nothing
    // was built.
    EXPECT_EQ(BuildSharpFont(fs(), codec()), "true");
    EXPECT_TRUE(ListPngs(fs(), At(kReplacements)).empty());
    // The dumps are not pruned here, so even notes.png stays.
    EXPECT_EQ(Sorted(ListPngs(fs(), At(kDumps))), Sorted({names[0], names[1], names[2]}));
    InstallHdPackage();
    EXPECT_EQ(ChooseSharpFontBoxState(HdPackageInstalled(fs()), true, FontDumpReady(fs())),
              SharpFontBoxState::Play);
}

TEST_P(SettingsFiles, DumpThatCannotBeDecodedIsSkipped) {
    const std::wstring broken = DumpName(kMainFontId, L"0001", 256, 128);
    const std::wstring good = DumpName(L"A054F93CA3CFD0A5", L"0002", 8, 4);
    // The name alone makes the dump ready, so the build starts and meets the broken content only
    // when it decodes.
    Put(std::wstring(kDumps) + L"\\" + broken, "not an image");
    EXPECT_EQ(BuildSharpFont(fs(), codec()), "true") << "nothing saved";
    Put(std::wstring(kDumps) + L"\\" + good, images_.encodeDump(FontLike(8, 4)));
    // One saved replacement is enough for "false"; the broken dump does not stop the good one
    // after it.
    EXPECT_EQ(BuildSharpFont(fs(), codec()), "false");
    EXPECT_EQ(ListPngs(fs(), At(kReplacements)), std::vector<std::wstring>{good});
}

TEST_P(SettingsFiles, ListPngsNamesMatchingEntriesOfAFolder) {
    // A missing folder gives an empty list and no error, so callers need not check for it first.
    EXPECT_TRUE(ListPngs(fs(), At(L"missing")).empty());
    Put(L"pngs\\a.png", "a");
    Put(L"pngs\\b.txt", "b");
    // Entries are matched by name, so a folder ending in ".png" is listed as well.
    Folders(L"pngs\\c.png");
    EXPECT_EQ(Sorted(ListPngs(fs(), At(L"pngs"))), Sorted({L"a.png", L"c.png"}));
}

INSTANTIATE_ON_FILE_SYSTEMS(SettingsFiles);

// Files that exist but cannot be read, as when another program holds them
// without sharing.
class UnreadableFiles : public MemoryFileSystem {
  public:
    // Compared exactly as written, so a test must give the same spelling of the path as the code
    // under test uses.
    std::wstring unreadable;
    bool ReadWholeFile(const std::wstring &path, std::string &bytes) const override {
        if (path != unreadable) return MemoryFileSystem::ReadWholeFile(path, bytes);
        // Some bytes are handed out before the failure, so a caller that ignores the result and
        // uses the buffer is caught.
        bytes = "partial";
        return false;
    }
    // Both ways of reading must fail for the path, or code using the other one would still get the
    // content. The file continues to exist for other calls.
    std::unique_ptr<FileReader> OpenForReading(const std::wstring &path) const override {
        return path == unreadable ? nullptr : MemoryFileSystem::OpenForReading(path);
    }
};

struct UnreadableBuildFolder : testing::Test {
    UnreadableBuildFolder() {
        fs.SetModuleFileName(L"C:\\Jogos Léo\\launcher.exe");
        fs.AddFile(L"C:\\Jogos Léo\\Hollowmoor3.exe", "MZ");
    }
    // Declared before the codec, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    UnreadableFiles fs;
    RawImageCodec codec{fs};
};

TEST_F(UnreadableBuildFolder, SettingsTomlThatCannotBeReadGivesTheDefaults) {
    // Both files turn fullscreen off while the default is on, so reading either one would show in
    // the result.
    fs.AddFile(L"C:\\Jogos Léo\\game.toml", "fullscreen = false\n");
    fs.AddFile(L"C:\\Jogos Léo\\settings.toml", "fullscreen = 0\n");
    fs.unreadable = L"C:\\Jogos Léo\\settings.toml";
    EXPECT_EQ(LoadConfig(fs), GameConfig{}) << "no second try with game.toml";
}

TEST_F(UnreadableBuildFolder, GameTomlThatCannotBeReadIsNotPatched) {
    fs.AddFile(L"C:\\Jogos Léo\\game.toml", "[video]\nfullscreen = true\n");
    fs.unreadable = L"C:\\Jogos Léo\\game.toml";
    GameConfig config;
    config.fullscreen = false;
    // The save succeeds because settings.toml could be written; game.toml is merely skipped.
    EXPECT_TRUE(SaveConfig(fs, codec, config));
    EXPECT_EQ(fs.Content(L"C:\\Jogos Léo\\game.toml"), "[video]\nfullscreen = true\n");
}

TEST_F(UnreadableBuildFolder, StateFileThatCannotBeReadIsNeverReplaced) {
    // Rewriting it from what could be read would drop every other package's entries.
    const std::string old_state = "format_version = 2\n[[package]]\nid = \"psx.widescreen\"\n";
    fs.AddFile(L"C:\\Jogos Léo\\mods\\state.toml", old_state);
    fs.unreadable = L"C:\\Jogos Léo\\mods\\state.toml";
    // A failed read looks like an empty file here, so the blocks alone cannot tell the two apart.
    // SaveSharpFont has to notice the failure itself.
    EXPECT_EQ(ReadStateBlocks(fs), std::vector<StateBlock>{StateBlock{}});
    EXPECT_FALSE(ReadSharpFontFlag(fs));
    // The failure comes before the build, which is why no hd-pack folder appears further down.
    EXPECT_FALSE(SaveSharpFont(fs, codec, true));
    EXPECT_TRUE(SaveSharpFont(fs, codec, false)) << "off with nothing read leaves the file alone";
    EXPECT_EQ(fs.Content(L"C:\\Jogos Léo\\mods\\state.toml"), old_state);
    EXPECT_FALSE(fs.Exists(L"C:\\Jogos Léo\\mods\\hd-pack")) << "no build was started";
}

TEST(PartialSettingsRead, KeepsTheWholeLinesBeforeTheFailure) {
    // A file of 100 bytes whose reads fail after its first ones.
    struct PartialReader : BytesReader {
        // The text stops after 36 bytes in the middle of a line. "modern_turn_speed = 2" could be
        // the start of a longer number, so that line must be dropped and the default kept.
        PartialReader() : BytesReader("fullscreen = 0\nmodern_turn_speed = 2") {}
        int64_t Size() override { return 100; }
    };
    struct PartialRead : MemoryFileSystem {
        // The path is ignored, so whichever file is opened gives the partial text.
        std::unique_ptr<FileReader> OpenForReading(const std::wstring &) const override {
            return std::make_unique<PartialReader>();
        }
    } partial;
    partial.SetModuleFileName(L"C:\\b\\launcher.exe");
    // The empty entry makes settings.toml exist; its content comes from the reader above.
    partial.AddFile(L"C:\\b\\settings.toml", "");
    GameConfig expected;
    expected.fullscreen = false;
    EXPECT_EQ(LoadConfig(partial), expected);
}

} // namespace
