// Bounds-checked little-endian reads from an image's bytes, for the export
// parsers; a read outside the image is an ImageFormatError naming what was read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "psx_host/image_exports.h"

namespace psx_host {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    // Fails unless [offset, offset + count * width) lies inside the bytes.
    void require(std::uint64_t offset, std::uint64_t count, std::uint64_t width, std::string_view what) const;

    template <typename T> T read(std::uint64_t offset, std::string_view what) const {
        require(offset, 1, sizeof(T), what);
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>(value | static_cast<T>(T{bytes_[offset + i]} << (8 * i)));
        return value;
    }

    // A NUL-terminated string starting at offset and ending before `limit`.
    std::string c_string(std::uint64_t offset, std::uint64_t limit, std::string_view what) const;

  private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace psx_host
