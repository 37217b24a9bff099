// Disc images for the tests: plain ISO images made by genisoimage in the
// build (test-discs/ in the working folder), hand-made ones, and their raw
// 2352-byte-sector forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class RawMode { Mode2Form1, Mode1 };

// Each 2048-byte sector of a plain image wrapped into a raw sector: sync,
// header (address and mode), for Mode 2 Form 1 the subheader, the user data,
// and zeros where the error codes would be (the reader does not examine them).
std::string ToRawImage(std::string_view plainIso, RawMode mode);

// A file of the build's test-discs folder, read whole; fails the test when missing.
std::string ReadTestDiscFile(const std::string &name);

// One ISO 9660 directory record, its length byte even as the standard pads it.
std::string DirectoryRecordBytes(std::string_view identifier, uint32_t location, uint32_t length);

// A plain image of 2048-byte sectors made by hand: a volume descriptor with
// "CD001" in sector 16 that names the root directory, and bytes placed at sectors.
class HandMadeIso {
  public:
    // 430 sectors: the raw form then holds 1,011,360 bytes, above the minimum image size.
    explicit HandMadeIso(size_t sectors = 430);
    HandMadeIso &Root(uint32_t location, uint32_t length);
    HandMadeIso &Place(uint32_t sector, std::string_view bytes);
    std::string &bytes() { return bytes_; }

  private:
    std::string bytes_;
};
