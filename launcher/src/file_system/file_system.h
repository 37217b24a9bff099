// The file-system calls the launcher needs, behind one small interface, so that
// its decisions run natively over an in-memory tree and on Windows over Win32.
// Every path is a wide string; every outcome is a bool or an empty result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FileAttributes {
    bool isFolder = false;
    bool readOnly = false;
    int64_t size = 0; // the 64-bit size the attribute query reports; 0 for a folder
};

// Random-access reading of a file that may be far too large to hold in memory
// (a 700 MB disc image).
class FileReader {
  public:
    virtual ~FileReader() = default;
    // The file's size, or -1 when it cannot be taken.
    virtual int64_t Size() = 0;
    // Reads up to `count` bytes at `offset` into `buffer`; returns how many were
    // read: fewer at the end of the file, 0 past it or on a read error.
    virtual size_t ReadAt(int64_t offset, void *buffer, size_t count) = 0;
};

// Writing of a file that was just created or truncated.
class FileWriter {
  public:
    virtual ~FileWriter() = default;
    // False when not every byte was written; later writes keep failing.
    virtual bool Write(std::string_view bytes) = 0;
    // Closes the file; true only when every write and the close succeeded.
    // Destroying an unclosed writer closes it without a report.
    virtual bool Close() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Attributes of a file or folder; none when it does not exist or cannot be queried.
    virtual std::optional<FileAttributes> Attributes(const std::wstring &path) const = 0;
    // A path exists when the file system returns attributes for it; a folder counts.
    bool Exists(const std::wstring &path) const { return Attributes(path).has_value(); }

    // Reads a small file whole, in binary. False when it cannot be opened or a
    // read fails part-way; `bytes` then holds what was read before the failure.
    virtual bool ReadWholeFile(const std::wstring &path, std::string &bytes) const = 0;
    // Opens a file for random-access reading; null when it cannot be opened.
    virtual std::unique_ptr<FileReader> OpenForReading(const std::wstring &path) const = 0;
    // Creates a file or truncates an existing one, for binary writing; null when
    // it cannot be opened (missing folder, read-only file, a folder of that name).
    virtual std::unique_ptr<FileWriter> CreateForWriting(const std::wstring &path) = 0;

    // Moves a file, replacing an existing file at the target.
    virtual bool MoveReplacing(const std::wstring &from, const std::wstring &to) = 0;
    // Copies a file, replacing an existing file at the target.
    virtual bool CopyReplacing(const std::wstring &from, const std::wstring &to) = 0;
    // Deletes a file (not a folder).
    virtual bool Remove(const std::wstring &path) = 0;
    // Creates one folder; false when it exists already or its parent is missing.
    virtual bool MakeFolder(const std::wstring &path) = 0;

    // Names (no folder part) of the entries that a directory search with a
    // wildcard pattern in the last path component ("C:\x\*.png") returns, in
    // the search's own order; matching folders are listed too, "." and ".." never.
    virtual std::vector<std::wstring> Find(const std::wstring &pattern) const = 0;

    // The full, absolute form of a path; empty when it cannot be formed.
    virtual std::wstring FullPath(const std::wstring &path) const = 0;
    // The full path of the launcher's own executable.
    virtual std::wstring ModuleFileName() const = 0;
};

// Reads a file in binary, at most its first `limit` bytes, whatever the file
// holds. Read: `bytes` is the whole file. TooLarge: the file holds more, and
// `bytes` its first `limit` bytes. ReadFailed (a read error part-way): `bytes`
// holds what was read before. NotOpened: `bytes` is empty.
enum class ReadOutcome { Read, NotOpened, TooLarge, ReadFailed };
ReadOutcome ReadFileAtMost(const FileSystem &fs, const std::wstring &path, size_t limit, std::string &bytes);

// Writes `bytes` as the whole new content of `path` (created or truncated).
enum class WriteOutcome { Written, NotOpened, WriteFailed };
WriteOutcome WriteWholeFile(FileSystem &fs, const std::wstring &path, std::string_view bytes);
