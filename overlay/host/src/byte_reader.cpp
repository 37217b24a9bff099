// Bounds-checked reads for the export parsers.
#include "byte_reader.h"

#include <algorithm>
#include <cstdio>

namespace psx_host {
namespace {

// The views need not end in a NUL, so they are printed with an explicit length.
[[noreturn]] void fail(std::string_view what, std::uint64_t offset, std::string_view problem,
                       std::uint64_t size) {
    // snprintf cuts a longer message at 199 characters and still terminates it.
    char text[200];
    std::snprintf(text, sizeof text, "%.*s at offset 0x%llX %.*s (0x%llX bytes)",
                  static_cast<int>(what.size()), what.data(), static_cast<unsigned long long>(offset),
                  static_cast<int>(problem.size()), problem.data(), static_cast<unsigned long long>(size));
    throw ImageFormatError(text);
}

} // namespace

void ByteReader::require(std::uint64_t offset, std::uint64_t count, std::uint64_t width,
                         std::string_view what) const {
    const std::uint64_t size = bytes_.size();
    // Dividing the room that is left avoids the overflow that count * width could hit. With 100
    // bytes, offset 40 and width 24, 60 / 24 = 2, so two items pass and three fail. An offset
    // equal to the size passes for zero items.
    if (offset > size || (width != 0 && count > (size - offset) / width))
        fail(what, offset, "lies outside the image", size);
}

std::string ByteReader::c_string(std::uint64_t offset, std::uint64_t limit, std::string_view what) const {
    limit = std::min<std::uint64_t>(limit, bytes_.size());
    // Also keeps begin ahead of end for the search below.
    if (offset >= limit) fail(what, offset, "lies outside its table or the image", bytes_.size());
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = bytes_.begin() + static_cast<std::ptrdiff_t>(limit);
    const auto nul = std::find(begin, end, std::uint8_t{0});
    if (nul == end) fail(what, offset, "has no terminating NUL inside its table or the image", bytes_.size());
    return std::string(begin, nul);
}

} // namespace psx_host
