// Flat emulated RAM with its three main-RAM mirrors and the scratchpad.
#include "psx_host/ram.h"

#include <algorithm>
#include <utility>

namespace psx_host {
namespace {

// Three views of the same bytes: 0x00001000, 0x80001000 and 0xA0001000 all reach offset 0x1000 of
// main_.
constexpr std::uint32_t main_mirrors[] = {0x00000000, 0x80000000, 0xA0000000};

// Offset of [address, address + width) inside a region, if it lies wholly there.
std::optional<std::size_t> offset_in(std::uint32_t address, std::size_t width, std::uint32_t base,
                                     std::size_t size) {
    if (address < base) return std::nullopt;
    const std::size_t offset = address - base;
    // Comparing with the space left avoids an overflow in offset + width, and the first test keeps
    // the subtraction from wrapping. In a 16-byte region, width 4 at offset 14 fails because 4 >
    // 2.
    if (offset >= size || width > size - offset) return std::nullopt;
    return offset;
}

} // namespace

Ram::Ram() : main_(main_size), scratchpad_(scratchpad_size) {}

std::uint8_t *Ram::locate(std::uint32_t address, std::size_t width) {
    // as_const selects the const overload; without it the function would call itself. Casting
    // const away is valid because this object is not const here.
    return const_cast<std::uint8_t *>(std::as_const(*this).locate(address, width));
}

const std::uint8_t *Ram::locate(std::uint32_t address, std::size_t width) const {
    // A range must fit wholly in one region, so an access that runs over the end of a mirror finds
    // nothing.
    for (std::uint32_t mirror : main_mirrors) {
        if (auto offset = offset_in(address, width, mirror, main_.size())) return main_.data() + *offset;
    }
    if (auto offset = offset_in(address, width, scratchpad_base, scratchpad_.size()))
        return scratchpad_.data() + *offset;
    return nullptr;
}

std::optional<std::uint32_t> Ram::read(std::uint32_t address, unsigned width) const {
    const std::uint8_t *bytes = locate(address, width);
    if (!bytes) return std::nullopt;
    std::uint32_t value = 0;
    // Builds the value lowest byte first whatever the host's byte order: bytes 78 56 34 12 read as
    // 0x12345678. Width must not exceed 4, and alignment is not checked.
    for (unsigned i = 0; i < width; ++i)
        value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

// Stores the low width bytes of value and ignores the rest. If any byte would fall outside,
// nothing is written.
bool Ram::write(std::uint32_t address, unsigned width, std::uint32_t value) {
    std::uint8_t *bytes = locate(address, width);
    if (!bytes) return false;
    for (unsigned i = 0; i < width; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return true;
}

bool Ram::write_bytes(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    // The whole span is located before copying, so a failure leaves RAM unchanged. An empty span
    // still needs an address inside a region.
    std::uint8_t *target = locate(address, bytes.size());
    if (!target) return false;
    std::copy(bytes.begin(), bytes.end(), target);
    return true;
}

std::optional<std::vector<std::uint8_t>> Ram::read_bytes(std::uint32_t address, std::size_t count) const {
    const std::uint8_t *source = locate(address, count);
    if (!source) return std::nullopt;
    return std::vector<std::uint8_t>(source, source + count);
}

// Overwrites the contents without resizing, so the buffers stay where they are.
void Ram::clear() {
    std::fill(main_.begin(), main_.end(), 0);
    std::fill(scratchpad_.begin(), scratchpad_.end(), 0);
}

} // namespace psx_host
