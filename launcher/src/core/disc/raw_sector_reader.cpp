// Sector reads of a raw CD image.
#include "core/disc/raw_sector_reader.h"

#include <algorithm>

std::string RawSectorReader::ReadAt(int64_t offset, size_t count) {
    std::string bytes(count, '\0');
    if (!pastEnd_ && image_.ReadAt(offset, bytes.data(), count) < count) pastEnd_ = true;
    return bytes;
}

std::string RawSectorReader::ReadExtent(uint32_t location, uint32_t length) {
    // Grows sector by sector: the length comes off the disc and may be damaged.
    std::string data;
    for (int64_t sector = location; data.size() < length; ++sector) {
        const std::string raw = ReadAt(sector * kRawSectorBytes, kRawSectorBytes);
        data.append(raw, userDataOffset_, std::min<size_t>(kUserDataBytes, length - data.size()));
    }
    return data;
}
