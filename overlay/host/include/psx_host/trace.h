// The host's record of everything a module asked of it, as plain values that
// tests compare against expected tables, and its one-line-per-event text form.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "psx_host/slots.h"

namespace psx_host {

enum class EventKind : std::uint8_t {
    slot,         // a call of a callback-table slot
    memory,       // a call of one of the context's six memory functions
    pgxp,         // a call of a psx_pgxp_ops hook
    enter,        // the host calls a translated function: args {function, next_pc}
    leave,        // that function returned: args {function, next_pc}, result = its result
    main_program, // next_pc named no loaded module: args {address, ra}
};

// Order matches the six function pointers of psx_cpu_context.
enum class MemoryOp : std::uint8_t { read_word, write_word, read_half, write_half, read_byte, write_byte };

// Order matches the five entries of psx_pgxp_ops.
enum class PgxpHook : std::uint8_t { load, store, alu, muldiv, cop2 };

inline constexpr std::size_t pgxp_hook_count = 5;

struct TraceEvent {
    EventKind kind = EventKind::slot;
    std::uint8_t what = 0; // the Slot, MemoryOp or PgxpHook, by kind; 0 for the dispatcher's events
    std::uint8_t arg_count = 0;
    std::array<std::uint32_t, 5> args{}; // arguments past arg_count are 0
    std::uint32_t result = 0;            // 0 for calls that return nothing
    bool unmapped = false;               // a memory access (or default timed load) outside emulated RAM
    bool foreign_context = false;        // the call passed a context pointer other than the host's own

    bool operator==(const TraceEvent &) const = default;
};

using Trace = std::vector<TraceEvent>;

// Expected-event builders for tests; arguments beyond five are an error.
TraceEvent slot_event(Slot slot, std::initializer_list<std::uint32_t> args, std::uint32_t result = 0);
TraceEvent memory_event(MemoryOp op, std::initializer_list<std::uint32_t> args, std::uint32_t result = 0);
TraceEvent pgxp_event(PgxpHook hook, std::initializer_list<std::uint32_t> args);
TraceEvent enter_event(std::uint32_t function, std::uint32_t next_pc);
TraceEvent leave_event(std::uint32_t function, std::uint32_t next_pc, std::uint32_t result);
TraceEvent main_program_event(std::uint32_t address, std::uint32_t ra);

// The events of one kind, in order (for tests that look at one stream only).
Trace events_of(std::span<const TraceEvent> trace, EventKind kind);

std::string_view memory_op_name(MemoryOp op);
std::string_view pgxp_hook_name(PgxpHook hook);

// "slice_block(0x8010D048, 0xA, 0x0) -> 0x0", "write_word(0x80100104, 0x12) [unmapped]", ...
std::string format_event(const TraceEvent &event);
// One line per event, each ended by a newline.
std::string format_trace(std::span<const TraceEvent> trace);

std::ostream &operator<<(std::ostream &out, const TraceEvent &event);

} // namespace psx_host
