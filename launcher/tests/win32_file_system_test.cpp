// The Win32 file system against the file-system contract, with real files.
#include "file_system_contract.h"
#include "win32_file_system.h"
#include "win32_temp_folder.h"

namespace {

// The folder lives as long as the file system that the test holds.
struct RealFileSystem : Win32FileSystem {
    TempFolder folder;
};

FileSystemUnderTest MakeWin32FileSystem() {
    auto fs = std::make_shared<RealFileSystem>();
    return {fs, fs->folder.path(), [fs = fs.get()](const std::wstring &path) { fs->folder.HoldOpen(path); }};
}

INSTANTIATE_TEST_SUITE_P(Win32, FileSystemContract, testing::Values(FileSystemMaker{"win32", MakeWin32FileSystem}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Win32FileSystem, ModuleFileNameIsThisTestProgram) {
    const std::wstring name = SystemFileSystem().ModuleFileName();
    ASSERT_GE(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), L".exe");
    EXPECT_TRUE(SystemFileSystem().Exists(name));
}

} // namespace
