// The walk of an ISO 9660 root directory for the game's main executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DirectoryRecord {
    uint32_t location = 0;  // first sector of the file's extent
    uint32_t length = 0;    // bytes
    std::string identifier; // version suffix (";1") cut
};

// Little-endian 32-bit value at `offset`; the caller makes sure 4 bytes are there.
uint32_t ReadLe32(std::string_view bytes, size_t offset);

// The first record whose identifier holds "SLUS", "SLES" or "SLPS" (the disc
// serial prefixes), whatever follows it. A zero length byte moves to the next
// 2048-byte sector; a record that would end past the data ends the walk; a
// record too short for its fixed 33 bytes and its identifier is skipped. Never
// reads outside `directory`.
std::optional<DirectoryRecord> FindExecutableRecord(std::string_view directory);
