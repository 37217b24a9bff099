// The records that the ovl100-a/ovl10d-a functions work on in the tests, written at the same RAM address
// for both builds, and a main program that answers every call the functions make into it.
#pragma once

#include "module_host.h"

#include <memory>

namespace psx_modules_test {

inline constexpr std::uint32_t kRecord = 0x80010000;
inline constexpr std::uint32_t kRows = kRecord + 0x100, kCells = kRecord + 0x200;

// The counter record: counter, signed limit, busy word, and the half that the counter copies.
inline void write_counter_record(Ram &ram, std::uint16_t counter, std::uint16_t limit, std::uint32_t busy) {
    EXPECT_TRUE(ram.write(kRecord, 2, counter) && ram.write(kRecord + 2, 2, limit) &&
                ram.write(kRecord + 4, 4, busy) && ram.write(kRecord + 8, 2, 0x1234));
}

// The call record: the routine index and the two arguments after it.
inline void write_call_record(Ram &ram, std::uint8_t index) {
    EXPECT_TRUE(ram.write(kRecord, 1, index) && ram.write(kRecord + 4, 4, 0x44) &&
                ram.write(kRecord + 8, 4, 0x88));
}

// A cell of a drawing row: signed weight, signed bias, value.
struct Cell {
    std::uint8_t weight, bias;
    std::uint16_t value;
};
inline const Cell kRowCells[] = {{1, 0, 10}, {0xFE, 1, 100}, {0, 0, 1000}};

// The drawing record: flag and mode clear, layer -4, a 320 by 240 page, every pass enabled, and two rows,
// the first with the three cells above, the second empty.
inline void write_drawing_record(Ram &ram) {
    bool ok = ram.write(kRecord, 2, 0) && ram.write(kRecord + 2, 1, 0xFC) && ram.write(kRecord + 3, 1, 0) &&
              ram.write(kRecord + 4, 2, 320) && ram.write(kRecord + 8, 2, 240) &&
              ram.write(kRecord + 0x20, 4, 2) && ram.write(kRecord + 0x24, 4, kRows) &&
              ram.write(kRecord + 0x28, 2, 0) && ram.write(kRecord + 0x2C, 4, 0x1234);
    ok = ok && ram.write(kRows, 2, 3) && ram.write(kRows + 4, 4, kCells) && ram.write(kRows + 8, 2, 0) &&
         ram.write(kRows + 12, 4, kCells + 0x100);
    for (std::uint32_t i = 0; i < 3; ++i)
        ok = ok && ram.write(kCells + 8 * i, 1, kRowCells[i].weight) &&
             ram.write(kCells + 8 * i + 1, 1, kRowCells[i].bias) &&
             ram.write(kCells + 8 * i + 2, 2, kRowCells[i].value);
    EXPECT_TRUE(ok);
}

// slice_block holds the run back after this many prologues: a loop that never ends then fails the test
// instead of hanging it.
inline constexpr std::size_t kPrologueBound = 500;

// The host calls a copy of a scripted handler each time, so the count lives outside it.
inline void bound_prologues(Host &host) {
    host.script(Slot::slice_block, [count = std::make_shared<std::size_t>(0)](const SlotCall &) {
        return ++*count > kPrologueBound ? 1u : 0u;
    });
}

// The main program: the page-mode routine answers 0 (success), every other routine 7; each returns to ra.
// The longest run here takes 27 steps; a run that goes astray ends after a few more.
inline RunOptions answering_main_program() {
    RunOptions options;
    options.step_limit = 100;
    options.main_program = [](Host &host, std::uint32_t address) {
        host.context().gpr[2] = address == 0x800195D8 ? 0 : 7;
        return host.context().gpr[31];
    };
    return options;
}

} // namespace psx_modules_test
