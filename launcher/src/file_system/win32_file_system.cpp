// Win32 implementation of the launcher's file-system interface.
#include "file_system/win32_file_system.h"

#include <windows.h>

#include <algorithm>

namespace {

// Implements the file-system interface with direct Win32 calls, turning their failures into false,
// null or empty results. OpenExisting serves both ways of reading: ReadWholeFile closes its handle
// itself, while OpenForReading hands it to a HandleReader that owns it until destroyed.
// CreateForWriting does the same with a HandleWriter, whose Close reports whether the writes and
// the close succeeded.
class HandleReader : public FileReader {
  public:
    explicit HandleReader(HANDLE file) : file_(file) {}
    ~HandleReader() override { CloseHandle(file_); }
    int64_t Size() override {
        LARGE_INTEGER size;
        return GetFileSizeEx(file_, &size) ? size.QuadPart : -1;
    }
    size_t ReadAt(int64_t offset, void *buffer, size_t count) override {
        size_t total = 0;
        while (total < count) {
            const int64_t at = offset + static_cast<int64_t>(total);
            // The handle is opened without FILE_FLAG_OVERLAPPED, so the read stays synchronous and
            // the structure merely carries the offset, split in two halves: 0x100000010 becomes
            // Offset 0x10 and OffsetHigh 1.
            OVERLAPPED position{};
            position.Offset = static_cast<DWORD>(at);
            position.OffsetHigh = static_cast<DWORD>(at >> 32);
            // ReadFile takes a 32-bit count, so a larger request goes in pieces of at most 1 GiB.
            const DWORD want = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
            DWORD got = 0;
            if (!ReadFile(file_, static_cast<char *>(buffer) + total, want, &got, &position) || got == 0)
                break;
            total += got;
        }
        return total;
    }

  private:
    HANDLE file_;
};

// Owns the handle until Close, which the destructor also calls. ok_ never returns to true once a
// step has failed, so a later Write does nothing and Close reports the failure.
class HandleWriter : public FileWriter {
  public:
    explicit HandleWriter(HANDLE file) : file_(file) {}
    ~HandleWriter() override { Close(); }
    bool Write(std::string_view bytes) override {
        while (ok_ && !bytes.empty()) {
            const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
            DWORD wrote = 0;
            // Writing non-empty data after Close fails here, on the handle value that Close leaves
            // behind.
            ok_ = file_ != INVALID_HANDLE_VALUE && WriteFile(file_, bytes.data(), want, &wrote, nullptr) &&
                  wrote == want;
            bytes.remove_prefix(want);
        }
        return ok_;
    }
    bool Close() override {
        if (file_ != INVALID_HANDLE_VALUE) {
            // CloseHandle stands first so that it runs even when ok_ is already false; the other
            // way round, a failed write would leak the handle.
            ok_ = CloseHandle(file_) && ok_;
            // Marks the file closed, so a second Close, such as the destructor's, returns the same
            // result without closing the handle twice.
            file_ = INVALID_HANDLE_VALUE;
        }
        return ok_;
    }

  private:
    HANDLE file_;
    bool ok_ = true;
};

// Sharing is as wide as possible: other programs may write, rename or delete the file while it is
// open here.
HANDLE OpenExisting(const std::wstring &path) {
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

std::optional<FileAttributes> Win32FileSystem::Attributes(const std::wstring &path) const {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    FileAttributes attributes;
    attributes.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    attributes.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    attributes.size = static_cast<int64_t>((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    return attributes;
}

bool Win32FileSystem::ReadWholeFile(const std::wstring &path, std::string &bytes) const {
    bytes.clear();
    HANDLE file = OpenExisting(path);
    if (file == INVALID_HANDLE_VALUE) return false;
    char chunk[64 * 1024];
    DWORD got = 0;
    bool ok;
    // A successful read of 0 bytes is the end of the file and leaves ok true; a failed read ends
    // the loop with ok false.
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return ok;
}

std::unique_ptr<FileReader> Win32FileSystem::OpenForReading(const std::wstring &path) const {
    HANDLE file = OpenExisting(path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<HandleReader>(file);
}

std::unique_ptr<FileWriter> Win32FileSystem::CreateForWriting(const std::wstring &path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<HandleWriter>(file);
}

bool Win32FileSystem::MoveReplacing(const std::wstring &from, const std::wstring &to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of turning into a
    // copy.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool Win32FileSystem::CopyReplacing(const std::wstring &from, const std::wstring &to) {
    // FALSE is the "fail if it exists" argument, so an existing target is overwritten.
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

bool Win32FileSystem::Remove(const std::wstring &path) {
    return DeleteFileW(path.c_str()) != 0;
}

bool Win32FileSystem::MakeFolder(const std::wstring &path) {
    return CreateDirectoryW(path.c_str(), nullptr) != 0;
}

std::vector<std::wstring> Win32FileSystem::Find(const std::wstring &pattern) const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

std::wstring Win32FileSystem::FullPath(const std::wstring &path) const {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // The first call counts the closing NUL, the second does not, so success gives less than
    // needed. A larger result means the path grew between the calls, as after a change of the
    // current folder.
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    return full;
}

// The buffer grows until the whole name fits: a name cut at 260 characters
// would point into the wrong folder.
std::wstring Win32FileSystem::ModuleFileName() const {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A cut name returns the full buffer size, so only a smaller length proves that the name
        // fitted; otherwise the buffer goes from 260 to 520, 1040 and so on.
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

FileSystem &SystemFileSystem() {
    static Win32FileSystem fileSystem;
    return fileSystem;
}
