// A file system held in memory that behaves as Windows does where the launcher
// relies on it (case-insensitive names, '\' or '/' separators, read-only files
// refused as targets), for native tests and fuzzing. Not thread-safe.
#pragma once

#include "file_system/file_system.h"

#include <map>

// Random-access reading over bytes the caller keeps alive.
class BytesReader : public FileReader {
  public:
    explicit BytesReader(std::string_view bytes) : bytes_(bytes) {}
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
    size_t ReadAt(int64_t offset, void *buffer, size_t count) override;

  private:
    std::string_view bytes_;
};

class MemoryFileSystem : public FileSystem {
  public:
    MemoryFileSystem();

    // Test set-up: a file or folder with every missing parent folder.
    void AddFile(const std::wstring &path, std::string bytes);
    void AddFolder(const std::wstring &path);
    // A read-only file cannot be written, replaced, moved or deleted.
    void SetReadOnly(const std::wstring &path, bool readOnly);
    // Every write to this path fails once the file is open (a full disk).
    void FailWritesTo(const std::wstring &path);
    // Content of a file; none when it is missing or a folder.
    std::optional<std::string> Content(const std::wstring &path) const;

    void SetModuleFileName(std::wstring path) { moduleFileName_ = std::move(path); }
    // Relative paths given to FullPath are taken from here.
    void SetCurrentFolder(std::wstring path) { currentFolder_ = std::move(path); }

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
    std::wstring ModuleFileName() const override { return moduleFileName_; }

  private:
    struct Node {
        std::wstring name; // the last component as it was created
        bool isFolder = false;
        bool readOnly = false;
        bool failWrites = false;
        std::string bytes;
    };
    class Writer;

    // Names fold to one key per entry: components joined by '\', letters folded.
    static std::wstring Key(const std::wstring &path);
    static std::wstring ParentKey(const std::wstring &key);
    Node *NodeAt(const std::wstring &key);
    const Node *NodeAt(const std::wstring &key) const;
    bool CanReplaceFileAt(const std::wstring &key) const;
    void AddParents(const std::wstring &key);

    std::map<std::wstring, Node> nodes_;
    std::wstring moduleFileName_ = L"C:\\launcher\\launcher.exe";
    std::wstring currentFolder_ = L"C:\\";
};
