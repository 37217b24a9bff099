// Where the oracle's programs, their data, their stack and their caller live
// in the emulated address space; both machines are set up from these constants.
#pragma once

#include <cstdint>

namespace oracle {

constexpr uint32_t ram_base = 0x80000000u;
constexpr uint32_t ram_size = 2u << 20;

// Modules of generated programs load here, as the game's overlays do.
constexpr uint32_t code_base = 0x80100000u;

// Every load and store of a generated program stays inside this area; its
// base register holds data_pointer, so signed 16-bit offsets reach all of it.
constexpr uint32_t data_begin = 0x80180000u;
constexpr uint32_t data_size = 0x4000u;
constexpr uint32_t data_pointer = data_begin + data_size / 2;

// A compiled program's .data and .bss lie at data_begin, below stack_floor;
// its stack grows down from stack_top, the end of the data area, so all it
// writes lies in the data area.
constexpr uint32_t stack_top = data_begin + data_size;
constexpr uint32_t stack_floor = data_begin + data_size / 2;

// The caller's return address: in the main program, outside every module.
constexpr uint32_t return_address = 0x80001000u;

} // namespace oracle
