// Under Wine the tests run on the in-memory file system and on Win32 with
// real files in a temporary folder.
#include "file_system/win32_file_system.h"
#include "memory_file_systems.h"
#include "win32_temp_folder.h"

namespace {

// Real files; only the launcher's own path can be placed elsewhere.
class TestWin32FileSystem : public Win32FileSystem {
  public:
    TempFolder folder; // lives as long as the file system the test holds
    std::wstring placedModule;
    std::wstring ModuleFileName() const override {
        return placedModule.empty() ? Win32FileSystem::ModuleFileName() : placedModule;
    }
};

FileSystemMaker Win32FileSystemMaker() {
    return {"win32", [] {
                auto fs = std::make_shared<TestWin32FileSystem>();
                TestWin32FileSystem *raw = fs.get();
                return FileSystemUnderTest{fs, raw->folder.path(),
                                           [raw](const std::wstring &path) { raw->folder.HoldOpen(path); },
                                           [raw](const std::wstring &path) { raw->placedModule = path; }};
            }};
}

} // namespace

std::vector<FileSystemMaker> FileSystemsUnderTest() {
    return {MemoryFileSystemMaker(), Win32FileSystemMaker()};
}
