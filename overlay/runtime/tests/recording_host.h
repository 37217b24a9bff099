// A host for the layer's tests: a callback table whose every function slot records its call (with its
// raw argument registers) in one ordered log, a PGXP table of recorders, and a CPU context whose memory
// functions work on a small RAM and record too.
#ifndef PSX_TEST_RECORDING_HOST_H
#define PSX_TEST_RECORDING_HOST_H

#include "psx_overlay_abi.h"
#include "psx_overlay_slots.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace test_host {

// Who made a call: the slot numbers of psx_overlay_callbacks first (slot i at byte offset 8 * i), then the
// memory functions of the context and the PGXP entries.
enum Who : int {
    kFlushCycles = offsetof(psx_overlay_callbacks, flush_cycles) / 8,
    kReadWord = 64,
    kWriteWord,
    kReadHalf,
    kWriteHalf,
    kReadByte,
    kWriteByte,
    kPgxpLoad = 80,
    kPgxpStore,
    kPgxpAlu,
    kPgxpMuldiv,
    kPgxpCop2,
    kAltFlushCycles = 90, // a second table's flush_cycles
    kWhoCount = 96,
};

constexpr int kSlotCount = PSX_OVERLAY_CALLBACK_SLOTS;
static_assert(kSlotCount <= kReadWord, "the slot numbers must stay below the other callers");

constexpr bool is_data_slot(int slot) {
#define PSX_TEST_IS_DATA_SLOT(offset, name, null) || slot == (offset) / 8
    return false PSX_OVERLAY_SLOTS(PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP,
                                   PSX_TEST_IS_DATA_SLOT);
#undef PSX_TEST_IS_DATA_SLOT
}

struct Call {
    int who;
    std::array<uint64_t, 8> args; // raw argument registers; only those the callee has are meaningful
};

// The ordered log of every recorded call since the last reset().
std::vector<Call> &calls();

// Clears the log, the RAM, the scripted actions and results.
void reset();

// What a recorder returns: by default a value that names the recorder (0xC0DE0000 + who).
uint64_t default_result(int who);
void set_result(int who, uint64_t value);

// An action a recorder runs after logging its call (a host that re-enters the module, writes the
// context, ...).
void on_call(int who, std::function<void(const Call &)> action);

// A table with every function slot set to its recorder and every data slot null.
psx_overlay_callbacks recording_table();
void set_slot(psx_overlay_callbacks &table, int slot, const void *value);
const void *get_slot(const psx_overlay_callbacks &table, int slot);
const void *recorder(int who);

// The recording PGXP table, every entry set.
psx_pgxp_ops recording_pgxp_ops();

// A context with the six memory functions set, no load pending and every credit 0.
psx_cpu_context make_context();

// The RAM behind the memory functions: 64 KiB, addressed by the low 16 bits, little-endian.
void poke_word(uint32_t address, uint32_t value);
uint32_t peek_word(uint32_t address);

} // namespace test_host

#endif // PSX_TEST_RECORDING_HOST_H
