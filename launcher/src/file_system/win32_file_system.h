// The launcher's file system on Windows: thin wrappers over the Win32 calls.
#pragma once

#include "file_system/file_system.h"

class Win32FileSystem : public FileSystem {
  public:
    std::optional<FileAttributes> Attributes(const std::wstring &path) const override;
    bool ReadWholeFile(const std::wstring &path, std::string &bytes) const override;
    std::unique_ptr<FileReader> OpenForReading(const std::wstring &path) const override;
    std::unique_ptr<FileWriter> CreateForWriting(const std::wstring &path) override;
    bool MoveReplacing(const std::wstring &from, const std::wstring &to) override;
    bool CopyReplacing(const std::wstring &from, const std::wstring &to) override;
    bool Remove(const std::wstring &path) override;
    bool MakeFolder(const std::wstring &path) override;
    std::vector<std::wstring> Find(const std::wstring &pattern) const override;
    std::wstring FullPath(const std::wstring &path) const override;
    std::wstring ModuleFileName() const override;
};

// The file system the launcher runs on; it holds no state, so both the UI
// thread and the setup worker may use it at once.
FileSystem &SystemFileSystem();
