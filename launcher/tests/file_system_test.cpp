// What the launcher relies on from a file system, checked alike on the
// in-memory one and on Win32 with real files, so that the native tests'
// double behaves as Windows does.

#include "doubles/memory_file_system.h"
#include "folder_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FileSystemContract = FolderTest;

// Checks one set of file system rules on each implementation that FileSystemsUnderTest supplies.
// Every parameterised case gets its own file system and root from the fixture's SetUp, builds its
// files through the interface, and compares what reads, searches and refusals give back. Locking a
// file and placing the launcher have no call in the interface, so they go through the hooks in
// under_. The last test stands apart, since it uses set-up methods that only the in-memory type
// has.
TEST_P(FileSystemContract, WrittenBytesReadBackWithTheirSize) {
    // The length is given because the text holds a zero byte: 8 characters, the zero, \r, \n and
    // \xff make 12. Without it the string would end after 8.
    const std::string bytes("PS-X EXE\0\r\n\xff", 12);
    Put(L"Cópia do jogo.bin", bytes);
    EXPECT_EQ(Read(L"Cópia do jogo.bin"), bytes);
    const std::optional<FileAttributes> attributes = fs().Attributes(At(L"Cópia do jogo.bin"));
    ASSERT_TRUE(attributes);
    EXPECT_FALSE(attributes->isFolder);
    EXPECT_EQ(attributes->size, 12);
    Put(L"Cópia do jogo.bin", "x");
    EXPECT_EQ(Read(L"Cópia do jogo.bin"), "x") << "a new write truncates";
}

TEST_P(FileSystemContract, NamesIgnoreCaseAndTakeEitherSeparator) {
    ASSERT_TRUE(fs().MakeFolder(At(L"bios")));
    Put(L"bios\\SCPH1001.BIN", "bios");
    EXPECT_TRUE(fs().Exists(At(L"bios/scph1001.bin")));
    EXPECT_TRUE(fs().Exists(At(L"BIOS\\Scph1001.Bin")));
    EXPECT_TRUE(fs().Attributes(At(L"bios"))->isFolder);
    EXPECT_FALSE(fs().Exists(At(L"bios\\SCPH5552.BIN")));
}

TEST_P(FileSystemContract, RandomAccessReadsStopAtTheEnd) {
    Put(L"image.bin", "0123456789");
    std::unique_ptr<FileReader> reader = fs().OpenForReading(At(L"image.bin"));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Size(), 10);
    char buffer[8] = {};
    // Eight bytes are asked for at offset 6 of 10, so only 4 are left to read. Offset 10, just
    // past the last byte, must give 0 and not an error value.
    EXPECT_EQ(reader->ReadAt(6, buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(reader->ReadAt(10, buffer, 8), 0u);
    EXPECT_EQ(reader->ReadAt(1000, buffer, 8), 0u);
    EXPECT_FALSE(fs().OpenForReading(At(L"missing.bin")));
}

TEST_P(FileSystemContract, BoundedReadTakesNoMoreThanItsLimit) {
    Put(L"settings.toml", std::string(70'000, '\n'));
    ASSERT_TRUE(fs().MakeFolder(At(L"folder.toml")));
    const struct {
        const wchar_t *name;
        size_t limit;
        ReadOutcome outcome;
        size_t bytesRead;
    } cases[] = {
        {L"settings.toml", 70'000, ReadOutcome::Read, 70'000},
        {L"settings.toml", 69'999, ReadOutcome::TooLarge, 69'999},
        {L"settings.toml", 0, ReadOutcome::TooLarge, 0},
        {L"missing.toml", 10, ReadOutcome::NotOpened, 0},
        {L"folder.toml", 10, ReadOutcome::NotOpened, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(std::wstring(c.name)) << " limit " << c.limit);
        std::string bytes = "before";
        EXPECT_EQ(ReadFileAtMost(fs(), At(c.name), c.limit, bytes), c.outcome);
        EXPECT_EQ(bytes.size(), c.bytesRead);
    }
}

TEST_P(FileSystemContract, CreationFailsWithoutFolderOnFolderAndOnLockedFile) {
    EXPECT_FALSE(fs().CreateForWriting(At(L"disc\\SLUS_099.99")));
    // The refused creation must not have made the missing folder as a side effect.
    EXPECT_FALSE(fs().Exists(At(L"disc")));
    ASSERT_TRUE(fs().MakeFolder(At(L"disc")));
    EXPECT_FALSE(fs().MakeFolder(At(L"disc"))) << "an existing folder is a failure";
    EXPECT_FALSE(fs().CreateForWriting(At(L"disc")));
    Put(L"settings.toml", "old");
    under_.lock(At(L"settings.toml"));
    EXPECT_FALSE(fs().CreateForWriting(At(L"settings.toml")));
    // The refusal has to come before any truncation, so the old content is still there.
    EXPECT_EQ(Read(L"settings.toml"), "old");
}

TEST_P(FileSystemContract, MoveAndCopyReplaceExceptALockedTarget) {
    Put(L"a.tmp", "new");
    Put(L"a.toml", "old");
    ASSERT_TRUE(fs().MoveReplacing(At(L"a.tmp"), At(L"a.toml")));
    EXPECT_EQ(Read(L"a.toml"), "new");
    EXPECT_FALSE(fs().Exists(At(L"a.tmp")));
    ASSERT_TRUE(fs().CopyReplacing(At(L"a.toml"), At(L"b.toml")));
    EXPECT_EQ(Read(L"b.toml"), "new");
    EXPECT_EQ(Read(L"a.toml"), "new");

    Put(L"c.tmp", "newer");
    under_.lock(At(L"b.toml"));
    // A failed move must leave its source in place; the copy and the successful Remove of c.tmp
    // below depend on that.
    EXPECT_FALSE(fs().MoveReplacing(At(L"c.tmp"), At(L"b.toml")));
    EXPECT_FALSE(fs().CopyReplacing(At(L"c.tmp"), At(L"b.toml")));
    EXPECT_EQ(Read(L"b.toml"), "new");
    EXPECT_FALSE(fs().Remove(At(L"b.toml")));
    EXPECT_TRUE(fs().Remove(At(L"c.tmp")));
    EXPECT_FALSE(fs().Exists(At(L"c.tmp")));
    EXPECT_FALSE(fs().Remove(At(L"c.tmp")));
}

TEST_P(FileSystemContract, SearchMatchesWildcardsAndListsFolders) {
    ASSERT_TRUE(fs().MakeFolder(At(L"gamedata")));
    Put(L"gamedata\\Disco Léo.BIN", "1");
    Put(L"gamedata\\other.bin", "2");
    Put(L"gamedata\\image.iso", "3");
    ASSERT_TRUE(fs().MakeFolder(At(L"gamedata\\folder.bin")));
    std::vector<std::wstring> names = fs().Find(At(L"gamedata\\*.bin"));
    // The order of results is not part of the contract, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Disco Léo.BIN", L"folder.bin", L"other.bin"}));
    EXPECT_EQ(fs().Find(At(L"gamedata\\*.iso")), std::vector<std::wstring>{L"image.iso"});
    EXPECT_TRUE(fs().Find(At(L"gamedata\\*.cue")).empty());
    EXPECT_TRUE(fs().Find(At(L"missing\\*.bin")).empty());
    std::vector<std::wstring> all = fs().Find(At(L"gamedata\\*"));
    EXPECT_EQ(all.size(), 4u) << "no . or .. entries";
}

TEST_P(FileSystemContract, FullPathResolvesDotsAndSeparators) {
    // Only the text of the path is resolved, as neither bios nor disc has been created here. The
    // .. cancels bios, the . vanishes and each / becomes \.
    EXPECT_EQ(fs().FullPath(under_.root + L"\\bios\\..\\disc/./SLUS_099.99"),
              under_.root + L"\\disc\\SLUS_099.99");
}

TEST_P(FileSystemContract, ModuleFileNameCanBePlaced) {
    EXPECT_FALSE(fs().ModuleFileName().empty());
    under_.placeLauncherAt(At(L"launcher\\HM3Launcher.exe"));
    EXPECT_EQ(fs().ModuleFileName(), At(L"launcher\\HM3Launcher.exe"));
}

// The TEST_P bodies above are only patterns; this line turns them into tests, one set per file
// system.
INSTANTIATE_ON_FILE_SYSTEMS(FileSystemContract);

TEST(MemoryFileSystem, ReadOnlyIsReportedAndAFullDiskFailsTheWrite) {
    MemoryFileSystem fs;
    fs.AddFile(L"C:\\build\\settings.toml", "old");
    fs.SetReadOnly(L"C:\\build\\settings.toml", true);
    EXPECT_TRUE(fs.Attributes(L"C:\\build\\settings.toml")->readOnly);
    // This creates game.toml empty in the existing folder, so opening succeeds and the write
    // itself fails. The path under C:\missing has no parent folder and already fails at opening.
    fs.FailWritesTo(L"C:\\build\\game.toml");
    EXPECT_EQ(WriteWholeFile(fs, L"C:\\build\\game.toml", "x"), WriteOutcome::WriteFailed);
    EXPECT_EQ(WriteWholeFile(fs, L"C:\\missing\\game.toml", "x"), WriteOutcome::NotOpened);
}

} // namespace
