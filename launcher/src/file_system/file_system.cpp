// Helpers shared by every file-system implementation.
#include "file_system.h"

WriteOutcome WriteWholeFile(FileSystem &fs, const std::wstring &path, std::string_view bytes) {
    std::unique_ptr<FileWriter> writer = fs.CreateForWriting(path);
    if (!writer) return WriteOutcome::NotOpened;
    const bool wrote = writer->Write(bytes);
    const bool closed = writer->Close();
    return wrote && closed ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}
