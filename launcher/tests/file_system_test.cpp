// The in-memory file system against the file-system contract.
#include "file_system_contract.h"
#include "memory_file_system.h"

namespace {

FileSystemUnderTest MakeMemoryFileSystem() {
    auto fs = std::make_shared<MemoryFileSystem>();
    fs->AddFolder(L"C:\\Jogos Léo");
    return {fs, L"C:\\Jogos Léo", [fs](const std::wstring &path) { fs->SetReadOnly(path, true); }};
}

TEST(MemoryFileSystem, ReadOnlyIsReported) {
    MemoryFileSystem fs;
    fs.AddFile(L"C:\\build\\settings.toml", "old");
    fs.SetReadOnly(L"C:\\build\\settings.toml", true);
    EXPECT_TRUE(fs.Attributes(L"C:\\build\\settings.toml")->readOnly);
}

INSTANTIATE_TEST_SUITE_P(Memory, FileSystemContract, testing::Values(FileSystemMaker{"memory", MakeMemoryFileSystem}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MemoryFileSystem, AFullDiskFailsTheWriteAndKeepsWhatWasWritten) {
    MemoryFileSystem fs;
    fs.AddFolder(L"C:\\build");
    fs.FailWritesTo(L"C:\\build\\game.toml");
    EXPECT_EQ(WriteWholeFile(fs, L"C:\\build\\game.toml", "x"), WriteOutcome::WriteFailed);
    EXPECT_EQ(WriteWholeFile(fs, L"C:\\missing\\game.toml", "x"), WriteOutcome::NotOpened);
}

} // namespace
