// Building trace events for expected tables, and their text form.
#include "psx_host/trace.h"

#include <algorithm>
#include <stdexcept>

#include "psx_common/hex_text.h"
#include "psx_host/export_names.h"

namespace psx_host {
namespace {

// The event builders below all go through here, so the argument limit and the count are kept in
// one place. An empty list is fine and gives arg_count 0.
TraceEvent make_event(EventKind kind, std::uint8_t what, std::initializer_list<std::uint32_t> args,
                      std::uint32_t result) {
    TraceEvent event;
    // Checked before the copy because std::copy does no bounds check, and a longer list would
    // write past the event's fixed argument array.
    if (args.size() > event.args.size())
        throw std::invalid_argument("a trace event holds at most five arguments");
    event.kind = kind;
    event.what = what;
    event.arg_count = static_cast<std::uint8_t>(args.size());
    std::copy(args.begin(), args.end(), event.args.begin());
    event.result = result;
    return event;
}

std::string argument_list(const TraceEvent &event) {
    std::string text = "(";
    for (std::uint8_t i = 0; i < event.arg_count; ++i) {
        if (i) text += ", ";
        text += psx::hex_short(event.args[i]);
    }
    return text + ")";
}

bool returns_nothing(const TraceEvent &event) {
    switch (event.kind) {
    case EventKind::slot:
        return slot_info(static_cast<Slot>(event.what)).returns_nothing;
    case EventKind::memory: {
        const MemoryOp op = static_cast<MemoryOp>(event.what);
        return op == MemoryOp::write_word || op == MemoryOp::write_half || op == MemoryOp::write_byte;
    }
    case EventKind::pgxp:
        return true;
    default:
        return false;
    }
}

std::string call_line(std::string_view name, const TraceEvent &event) {
    std::string line = std::string(name) + argument_list(event);
    if (!returns_nothing(event)) line += " -> " + psx::hex_short(event.result);
    return line;
}

} // namespace

TraceEvent slot_event(Slot slot, std::initializer_list<std::uint32_t> args, std::uint32_t result) {
    return make_event(EventKind::slot, static_cast<std::uint8_t>(slot), args, result);
}

TraceEvent memory_event(MemoryOp op, std::initializer_list<std::uint32_t> args, std::uint32_t result) {
    return make_event(EventKind::memory, static_cast<std::uint8_t>(op), args, result);
}

// Takes no result, unlike the slot and memory builders, and records 0 instead.
TraceEvent pgxp_event(PgxpHook hook, std::initializer_list<std::uint32_t> args) {
    return make_event(EventKind::pgxp, static_cast<std::uint8_t>(hook), args, 0);
}

// format_event reads these arguments by position: the function first, next_pc second. leave_event
// keeps the same order.
TraceEvent enter_event(std::uint32_t function, std::uint32_t next_pc) {
    return make_event(EventKind::enter, 0, {function, next_pc}, 0);
}

TraceEvent leave_event(std::uint32_t function, std::uint32_t next_pc, std::uint32_t result) {
    return make_event(EventKind::leave, 0, {function, next_pc}, result);
}

TraceEvent main_program_event(std::uint32_t address, std::uint32_t ra) {
    return make_event(EventKind::main_program, 0, {address, ra}, 0);
}

// Copies the matching events in their original order, so the selection stays usable after the
// source trace is cleared.
Trace events_of(std::span<const TraceEvent> trace, EventKind kind) {
    Trace selected;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(selected),
                 [kind](const TraceEvent &event) { return event.kind == kind; });
    return selected;
}

// The enum value is the index and is not range checked, so the names must stay in MemoryOp's
// order. The views refer to string literals and never dangle.
std::string_view memory_op_name(MemoryOp op) {
    static constexpr std::string_view names[] = {"read_word",  "write_word", "read_half",
                                                 "write_half", "read_byte",  "write_byte"};
    return names[static_cast<std::size_t>(op)];
}

// Indexed like memory_op_name: the order must follow PgxpHook.
std::string_view pgxp_hook_name(PgxpHook hook) {
    static constexpr std::string_view names[] = {"pgxp.load", "pgxp.store", "pgxp.alu", "pgxp.muldiv",
                                                 "pgxp.cop2"};
    return names[static_cast<std::size_t>(hook)];
}

std::string format_event(const TraceEvent &event) {
    std::string line;
    switch (event.kind) {
    case EventKind::slot:
        line = call_line(slot_info(static_cast<Slot>(event.what)).name, event);
        break;
    case EventKind::memory:
        line = call_line(memory_op_name(static_cast<MemoryOp>(event.what)), event);
        break;
    case EventKind::pgxp:
        line = call_line(pgxp_hook_name(static_cast<PgxpHook>(event.what)), event);
        break;
    case EventKind::enter:
        line = "enter " + function_name(event.args[0]) + " next_pc=" + psx::hex_short(event.args[1]);
        break;
    case EventKind::leave:
        line = "leave " + function_name(event.args[0]) + " -> " + psx::hex_short(event.result) +
               " next_pc=" + psx::hex_short(event.args[1]);
        break;
    case EventKind::main_program:
        line = "main program " + psx::hex_short(event.args[0]) + " ra=" + psx::hex_short(event.args[1]);
        break;
    }
    if (event.unmapped) line += " [unmapped]";
    if (event.foreign_context) line += " [foreign context]";
    return line;
}

// Every line ends in a newline, the last one too. An empty trace gives an empty string.
std::string format_trace(std::span<const TraceEvent> trace) {
    std::string text;
    for (const TraceEvent &event : trace)
        text += format_event(event) + "\n";
    return text;
}

// GoogleTest prints values through this operator, so a failed comparison shows readable events
// instead of raw bytes.
std::ostream &operator<<(std::ostream &out, const TraceEvent &event) {
    return out << format_event(event);
}

} // namespace psx_host
