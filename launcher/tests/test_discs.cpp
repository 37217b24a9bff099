// Test disc images: raw sector wrapping and hand-made ISO 9660 structures.
#include "test_discs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

constexpr size_t kSector = 2048;
constexpr size_t kRawSector = 2352;

// Two decimal digits, one in each half of the byte: 37 becomes 0x37. The value must be below 100.
unsigned char Bcd(unsigned value) {
    return static_cast<unsigned char>((value / 10) << 4 | (value % 10));
}

// Writes in place, lowest byte first, and does not grow the string: offset + 4 must lie within it.
void PutLe32(std::string &bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

void PutBe32(std::string &bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + 3 - i] = static_cast<char>(value >> (8 * i));
}

} // namespace

std::string ToRawImage(std::string_view plainIso, RawMode mode) {
    // Rounded up, so a last sector that is not full still gets a raw sector, its rest left as
    // zeros; an empty image gives an empty result.
    const size_t sectors = (plainIso.size() + kSector - 1) / kSector;
    std::string raw(sectors * kRawSector, '\0');
    for (size_t lba = 0; lba < sectors; ++lba) {
        char *sector = raw.data() + lba * kRawSector;
        // The sync pattern is a zero, ten FF bytes and a zero; bytes 0 and 11 are zero already
        // from the way the string was made.
        std::fill(sector + 1, sector + 11, '\xff');
        const unsigned address = static_cast<unsigned>(lba) + 150; // the two-second lead-in
        // Minute, second and frame, with 75 frames to the second: sector 0 has address 150 and is
        // written 00:02:00, sector 16 is 00:02:16.
        sector[12] = static_cast<char>(Bcd(address / (60 * 75)));
        sector[13] = static_cast<char>(Bcd(address / 75 % 60));
        sector[14] = static_cast<char>(Bcd(address % 75));
        sector[15] = mode == RawMode::Mode1 ? 1 : 2;
        size_t userData = 16;
        if (mode == RawMode::Mode2Form1) {
            // The subheader is four bytes long and stored twice, at 16 and at 20; the submode is
            // its third byte. The user data therefore starts at 24 instead of 16.
            sector[18] = sector[22] = 0x08; // submode: data, form 1, twice as the subheader repeats
            userData = 24;
        }
        const std::string_view data = plainIso.substr(lba * kSector, kSector);
        std::copy(data.begin(), data.end(), sector + userData);
    }
    return raw;
}

std::string ReadTestDiscFile(const std::string &name) {
    std::ifstream file("test-discs/" + name, std::ios::binary);
    EXPECT_TRUE(file) << "test-discs/" << name << " is missing: the build makes it";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string DirectoryRecordBytes(std::string_view identifier, uint32_t location, uint32_t length) {
    // 33 fixed bytes and the identifier, with a zero added when the identifier's length is even:
    // one byte gives 34, four give 38.
    std::string record(33 + identifier.size() + (identifier.size() % 2 == 0 ? 1 : 0), '\0');
    record[0] = static_cast<char>(record.size());
    // The standard stores these numbers in both byte orders, the little-endian half first.
    PutLe32(record, 2, location);
    PutBe32(record, 6, location);
    PutLe32(record, 10, length);
    PutBe32(record, 14, length);
    record[32] = static_cast<char>(identifier.size());
    record.replace(33, identifier.size(), identifier);
    return record;
}

HandMadeIso::HandMadeIso(size_t sectors) : bytes_(sectors * kSector, '\0') {
    std::string descriptor(kSector, '\0');
    descriptor[0] = 1;
    descriptor.replace(1, 5, "CD001");
    descriptor[6] = 1;
    Place(16, descriptor);
}

HandMadeIso &HandMadeIso::Root(uint32_t location, uint32_t length) {
    std::string &b = bytes_;
    // The root directory's record lies at byte 156 of the descriptor and is 34 bytes long. Only
    // the little-endian halves of its numbers are filled in.
    const size_t record = 16 * kSector + 156;
    b[record] = 34;
    PutLe32(b, record + 2, location);
    PutLe32(b, record + 10, length);
    return *this;
}

HandMadeIso &HandMadeIso::Place(uint32_t sector, std::string_view bytes) {
    const size_t offset = size_t(sector) * kSector;
    // The image grows when the bytes reach past its end and never shrinks, so a late sector can be
    // placed in a small image.
    if (bytes_.size() < offset + bytes.size()) bytes_.resize(offset + bytes.size());
    bytes_.replace(offset, bytes.size(), bytes);
    return *this;
}
