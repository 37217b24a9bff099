// Directory records: length byte at 0, extent at 2, data length at 10,
// identifier length at 32, identifier at 33.
#include "core/disc/iso_directory.h"

namespace {

// Finds the game's executable in the bytes of a root directory. FindExecutableRecord steps from
// record to record by their length bytes, and ReadLe32 decodes the numbers of the one it returns.
constexpr size_t kSectorBytes = 2048;
constexpr size_t kFixedRecordBytes = 33;

bool IsExecutableIdentifier(std::string_view identifier) {
    // The prefix may stand anywhere in the name, but only in capitals.
    for (std::string_view prefix : {"SLUS", "SLES", "SLPS"})
        if (identifier.find(prefix) != std::string_view::npos) return true;
    return false;
}

} // namespace

uint32_t ReadLe32(std::string_view bytes, size_t offset) {
    uint32_t value = 0;
    // The unsigned cast stops bytes from 0x80 up from spreading their sign bit; 00 08 00 00 gives
    // 2048.
    for (size_t i = 0; i < 4; ++i)
        value |= uint32_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    return value;
}

std::optional<DirectoryRecord> FindExecutableRecord(std::string_view directory) {
    size_t offset = 0;
    while (offset < directory.size()) {
        const size_t length = static_cast<unsigned char>(directory[offset]);
        if (length == 0) {
            // Offset 2000 moves to 2048, and 2048 to 4096, so the walk advances even from a
            // sector's start.
            offset = (offset / kSectorBytes + 1) * kSectorBytes;
            continue;
        }
        if (offset + length > directory.size()) break;
        const std::string_view record = directory.substr(offset, length);
        // Moves on before the checks, so a skipped record cannot be met again.
        offset += length;
        if (length < kFixedRecordBytes) continue;
        const size_t identifierLength = static_cast<unsigned char>(record[32]);
        if (kFixedRecordBytes + identifierLength > length) continue;
        std::string_view identifier = record.substr(kFixedRecordBytes, identifierLength);
        identifier = identifier.substr(0, identifier.find(';'));
        if (IsExecutableIdentifier(identifier))
            return DirectoryRecord{ReadLe32(record, 2), ReadLe32(record, 10), std::string(identifier)};
    }
    return std::nullopt;
}
