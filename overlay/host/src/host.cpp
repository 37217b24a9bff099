// The host's state and its answers to every call a module makes.
#include "psx_host/host.h"

#include <stdexcept>

#include "host_routing.h"

namespace psx_host {
namespace {

unsigned memory_width(MemoryOp op) {
    switch (op) {
    case MemoryOp::read_word:
    case MemoryOp::write_word:
        return 4;
    case MemoryOp::read_half:
    case MemoryOp::write_half:
        return 2;
    default:
        return 1;
    }
}

bool is_write(MemoryOp op) {
    return op == MemoryOp::write_word || op == MemoryOp::write_half || op == MemoryOp::write_byte;
}

// The access width of a timed read slot, 0 for any other slot.
unsigned timed_read_width(Slot slot) {
    switch (slot) {
    case Slot::cyc_load_word:
    case Slot::cyc_lwc2_read:
        return 4;
    case Slot::cyc_load_half:
        return 2;
    case Slot::cyc_load_byte:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Overwrites whatever pending load the context held. on_slot calls it after a default-answered
// timed load, with the call's second argument as target.
void grant_load_credit(psx_cpu_context &ctx, std::uint8_t target, std::uint8_t credit) {
    ctx.credit_slot = 0;
    ctx.pending_load_reg = target;
    ctx.pending_load_credit = credit;
}

Host::Host() {
    // Thrown before current is touched, and a constructor that throws runs no destructor, so the
    // Host that already exists goes on receiving calls.
    if (HostRouting::current) throw std::logic_error("only one psx_host::Host may exist at a time");
    HostRouting::current = this;
    reset_context();
    // The hooks start present but without handlers, so PGXP calls are recorded and nothing more
    // happens.
    for (std::size_t hook = 0; hook < pgxp_hook_count; ++hook)
        set_pgxp_entry(pgxp_ops_, PgxpHook(hook), true);
}

Host::~Host() {
    // The modules go while current still points here: code that a library runs as it unloads may
    // call the host, and the trampolines abort once current is null.
    modules_.clear();
    HostRouting::current = nullptr;
}

void Host::reset_context() {
    // Zeroing also wipes the six memory function pointers, so they must be installed again before
    // a module uses the context. The two load registers need their explicit marker.
    context_ = {};
    context_.pending_load_reg = PSX_NO_PENDING_LOAD;
    context_.last_load_reg = PSX_NO_PENDING_LOAD;
    install_memory_functions(context_);
}

// The mode and handler are looked up at call time, so changing between recording and scripted also
// affects tables already handed out. Setting a slot to null shows only in a table built
// afterwards.
void Host::set_recording(Slot slot) {
    slot_modes_[static_cast<std::size_t>(slot)] = SlotMode::recording;
    slot_handlers_[static_cast<std::size_t>(slot)] = nullptr;
}

void Host::set_null(Slot slot) {
    slot_modes_[static_cast<std::size_t>(slot)] = SlotMode::null;
    slot_handlers_[static_cast<std::size_t>(slot)] = nullptr;
}

void Host::script(Slot slot, SlotHandler handler) {
    // A data slot is filled with an address, so no call ever arrives that a handler could answer.
    if (slot_info(slot).is_data)
        throw std::invalid_argument(std::string("slot ") + std::string(slot_info(slot).name) +
                                    " holds data and cannot be scripted");
    slot_modes_[static_cast<std::size_t>(slot)] = SlotMode::scripted;
    slot_handlers_[static_cast<std::size_t>(slot)] = std::move(handler);
}

// The table is returned by value, but its data slots point into this Host and must not be used
// after it is gone.
psx_overlay_callbacks Host::table() {
    return build_table(slot_modes_, cells_, pgxp_ops_);
}

void Host::set_pgxp_recording(PgxpHook hook) {
    pgxp_handlers_[static_cast<std::size_t>(hook)] = nullptr;
    set_pgxp_entry(pgxp_ops_, hook, true);
}

// Edits pgxp_ops_ in place. Tables hold a pointer to that struct, so the change is visible through
// tables built earlier, unlike set_null.
void Host::set_pgxp_null(PgxpHook hook) {
    pgxp_handlers_[static_cast<std::size_t>(hook)] = nullptr;
    set_pgxp_entry(pgxp_ops_, hook, false);
}

void Host::script_pgxp(PgxpHook hook, PgxpHandler handler) {
    pgxp_handlers_[static_cast<std::size_t>(hook)] = std::move(handler);
    set_pgxp_entry(pgxp_ops_, hook, true);
}

std::uint32_t Host::default_result(const SlotCall &call) {
    bool unmapped = false;
    return default_answer(call, unmapped);
}

// Slots other than timed reads answer 0. A timed read takes its address from the first argument;
// outside RAM it answers 0 and sets unmapped, so the trace can tell it from a stored zero.
std::uint32_t Host::default_answer(const SlotCall &call, bool &unmapped) {
    const unsigned width = timed_read_width(call.slot);
    if (width == 0) return 0;
    const auto value = ram_.read(call.args[0], width);
    unmapped = !value;
    return value.value_or(0);
}

// The event enters the trace before the call is answered, so events caused by a handler follow the
// call that caused them. The observer therefore sees it without its final result; end_event fills
// that in through the returned index.
std::size_t Host::begin_event(const TraceEvent &event) {
    trace_.push_back(event);
    if (observer_) observer_(event);
    return trace_.size() - 1;
}

void Host::record(const TraceEvent &event) {
    begin_event(event);
}

// Fills in what only the end of a call knows; a handler may have cleared the
// trace meanwhile.
void Host::end_event(std::size_t index, std::uint32_t result, bool unmapped) {
    if (index >= trace_.size()) return;
    trace_[index].result = result;
    trace_[index].unmapped = unmapped;
}

std::uint32_t Host::on_slot(const SlotCall &call) {
    TraceEvent event = slot_event(call.slot, {}, 0);
    event.arg_count = call.arg_count;
    std::copy_n(call.args.begin(), call.arg_count, event.args.begin());
    // A slot whose signature has no context passes null, which does not count as foreign.
    event.foreign_context = call.ctx && call.ctx != &context_;
    const std::size_t index = begin_event(event);

    // Counted before the mode is looked at, so the total also includes flushes answered by a
    // script.
    if (call.slot == Slot::flush_cycles) cycles_received_ += call.args[0];
    bool unmapped = false;
    std::uint32_t result;
    if (slot_mode(call.slot) == SlotMode::scripted) {
        const SlotHandler handler = slot_handlers_[static_cast<std::size_t>(call.slot)]; // may replace itself
        result = handler(call);
    } else {
        result = default_answer(call, unmapped);
        // Credit goes with the default answer alone. A scripted load has to call grant_load_credit
        // itself if it wants any, and cyc_lwc2_read is left out although it is a timed read.
        const bool credited_load = timed_read_width(call.slot) != 0 && call.slot != Slot::cyc_lwc2_read;
        if (credited_load && load_credit_ != 0 && call.ctx)
            grant_load_credit(*call.ctx, static_cast<std::uint8_t>(call.args[1]), load_credit_);
    }
    end_event(index, result, unmapped);

    // Null when a module calls in outside Host::call, for example during its init. A nonzero
    // slice_block answer stores the block from the first argument, and a later one replaces an
    // earlier one.
    if (current_call_) {
        if (call.slot == Slot::slice_block && result != 0) current_call_->slice_bail_block = call.args[0];
        if (call.slot == Slot::native_bad_entry) current_call_->bad_entry = true;
    }
    return result;
}

void Host::on_pgxp(const PgxpCall &call) {
    TraceEvent event = pgxp_event(call.hook, {});
    event.arg_count = call.arg_count;
    event.args = call.args;
    event.foreign_context = call.ctx != &context_;
    begin_event(event);
    // Copied so that a handler may replace or clear itself while it runs. An empty one means the
    // hook is just recorded.
    const PgxpHandler handler = pgxp_handlers_[static_cast<std::size_t>(call.hook)];
    if (handler) handler(call);
}

// The event is traced before RAM is touched. An access outside RAM is marked unmapped in the trace
// and otherwise ignored: a write is dropped, a read gives 0.
std::uint32_t Host::on_memory(MemoryOp op, std::uint32_t address, std::uint32_t value) {
    const unsigned width = memory_width(op);
    if (is_write(op)) {
        // The value arrives at its access width already: the write functions take a u16 or u8.
        const std::size_t index = begin_event(memory_event(op, {address, value}));
        end_event(index, 0, !ram_.write(address, width, value));
        return 0;
    }
    const std::size_t index = begin_event(memory_event(op, {address}));
    const auto read = ram_.read(address, width);
    end_event(index, read.value_or(0), !read);
    return read.value_or(0);
}

Module &Host::load(const std::filesystem::path &path, const ModuleOptions &options) {
    // If loading throws, the list stays as it was. The list owns modules through pointers, so the
    // returned reference survives later loads.
    modules_.push_back(Module::load(path, options));
    return *modules_.back();
}

// Extents may overlap, since by default they run to the end of main RAM. The highest base wins:
// with bases 0x80010000 and 0x80100000, address 0x80120000 belongs to the second. For equal bases
// the module loaded first is kept.
const Module *Host::module_holding(std::uint32_t address) const {
    const Module *holder = nullptr;
    for (const auto &module : modules_) {
        if (module->extent().contains(address) && (!holder || module->load_base() > holder->load_base()))
            holder = module.get();
    }
    return holder;
}

CallResult Host::call(const Function &function, std::uint32_t next_pc) {
    CallResult result;
    CallResult *const outer = current_call_; // a scripted slot may run functions itself
    current_call_ = &result;
    // next_pc travels both ways through the context: set here for the function to read, and read
    // back after it returns as the address it leaves for. Other context fields carry over from the
    // previous call.
    context_.next_pc = next_pc;
    record(enter_event(function.address, next_pc));
    result.result = function.entry(&context_);
    result.next_pc = context_.next_pc;
    record(leave_event(function.address, result.next_pc, result.result));
    current_call_ = outer;
    return result;
}

} // namespace psx_host
