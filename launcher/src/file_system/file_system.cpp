// Helpers shared by every file-system implementation.
#include "file_system/file_system.h"

#include <algorithm>

// Whole-file reads and writes built on the FileSystem interface, with outcomes that tell a file
// that would not open from one that failed later. Close runs even after a failed write, and its
// result counts too.
WriteOutcome WriteWholeFile(FileSystem &fs, const std::wstring &path, std::string_view bytes) {
    std::unique_ptr<FileWriter> writer = fs.CreateForWriting(path);
    if (!writer) return WriteOutcome::NotOpened;
    const bool wrote = writer->Write(bytes);
    const bool closed = writer->Close();
    return wrote && closed ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

ReadOutcome ReadFileAtMost(const FileSystem &fs, const std::wstring &path, size_t limit, std::string &bytes) {
    bytes.clear();
    std::unique_ptr<FileReader> reader = fs.OpenForReading(path);
    if (!reader) return ReadOutcome::NotOpened;
    const int64_t size = reader->Size();
    // One byte past the limit tells a longer file, also one that grows while it is read.
    char chunk[64 * 1024];
    for (size_t got; bytes.size() <= limit; bytes.append(chunk, got)) {
        got = reader->ReadAt(int64_t(bytes.size()), chunk, std::min(sizeof chunk, limit + 1 - bytes.size()));
        if (got == 0) break;
    }
    if (bytes.size() > limit) {
        bytes.resize(limit);
        return ReadOutcome::TooLarge;
    }
    return int64_t(bytes.size()) < size ? ReadOutcome::ReadFailed : ReadOutcome::Read;
}
