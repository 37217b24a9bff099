// Reads a raw CD image of 2352-byte sectors, sector n at n * 2352, taking the
// 2048 user-data bytes of each sector at one fixed offset (24 for Mode 2 Form
// 1, 16 for Mode 1).
#pragma once

#include "file_system/file_system.h"

#include <cstdint>
#include <string>

inline constexpr int64_t kRawSectorBytes = 2352;
inline constexpr uint32_t kUserDataBytes = 2048;

class RawSectorReader {
  public:
    explicit RawSectorReader(FileReader &image) : image_(image) {}

    // `count` bytes at `offset`. A read that reaches past the end of the image
    // yields the bytes that exist and zeros for the rest, and every later read
    // by this reader yields zeros only.
    std::string ReadAt(int64_t offset, size_t count);

    void SetUserDataOffset(size_t offset) { userDataOffset_ = offset; }
    // The user data of the ceil(length / 2048) sectors from `location` on, the
    // last one cut to what is left of `length`.
    std::string ReadExtent(uint32_t location, uint32_t length);

  private:
    FileReader &image_;
    size_t userDataOffset_ = 24;
    bool pastEnd_ = false;
};
