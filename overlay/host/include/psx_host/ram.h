// Flat emulated RAM: 2 MiB of main RAM seen at 0x00000000, 0x80000000 and
// 0xA0000000, and the 1 KiB scratchpad at 0x1F800000, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace psx_host {

class Ram {
  public:
    static constexpr std::uint32_t main_size = 2u * 1024 * 1024;
    static constexpr std::uint32_t scratchpad_base = 0x1F800000;
    static constexpr std::uint32_t scratchpad_size = 1024;

    Ram();

    // An access of `width` bytes (1, 2 or 4) at any alignment; nullopt / false
    // when any of its bytes lies outside main RAM and the scratchpad.
    std::optional<std::uint32_t> read(std::uint32_t address, unsigned width) const;
    bool write(std::uint32_t address, unsigned width, std::uint32_t value);

    // Setup and inspection for tests: whole byte runs, all-or-nothing.
    bool write_bytes(std::uint32_t address, std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> read_bytes(std::uint32_t address, std::size_t count) const;

    void clear();

  private:
    std::uint8_t *locate(std::uint32_t address, std::size_t width);
    const std::uint8_t *locate(std::uint32_t address, std::size_t width) const;

    std::vector<std::uint8_t> main_;
    std::vector<std::uint8_t> scratchpad_;
};

} // namespace psx_host
