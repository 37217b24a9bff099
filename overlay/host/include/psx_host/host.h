// The reference host: the one object that stands in for the game runtime
// while modules are tested. It owns the CPU context, the flat RAM, the
// callback table with its per-slot behaviour, the PGXP hook table, the host
// cells behind the data slots, the loaded modules and the trace.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "psx_host/module.h"
#include "psx_host/ram.h"
#include "psx_host/slots.h"
#include "psx_host/trace.h"
#include "psx_overlay_abi.h"

namespace psx_host {

// What a module passed to a slot: the context pointer (nullptr for slots that
// take none) and the recorded u32 arguments.
struct SlotCall {
    Slot slot;
    psx_cpu_context *ctx = nullptr;
    std::array<std::uint32_t, 4> args{};
    std::uint8_t arg_count = 0;
};
using SlotHandler = std::function<std::uint32_t(const SlotCall &)>;

struct PgxpCall {
    PgxpHook hook;
    psx_cpu_context *ctx = nullptr;
    std::array<std::uint32_t, 5> args{};
    std::uint8_t arg_count = 0;
};
using PgxpHandler = std::function<void(const PgxpCall &)>;

enum class SlotMode : std::uint8_t {
    recording, // function slots: record, answer the default; data slots: point at the host's cell
    null,      // the table holds nullptr
    scripted,  // record, answer what the test's handler returns
};

// The cells behind the data slots call_bail, bail_first, bail_resolved and last_store_pc.
struct HostCells {
    std::uint64_t call_bail = 0;
    std::uint64_t bail_first = 0;
    std::uint64_t bail_resolved = 0;
    std::uint32_t last_store_pc = 0;
};

// One call of a translated function, as the host saw it end.
struct CallResult {
    std::uint32_t result = 0;  // the function's return value
    std::uint32_t next_pc = 0; // the context's next_pc after the return
    // Set when slice_block answered non-zero during the call: the block that
    // did not start, where the function is to be resumed.
    std::optional<std::uint32_t> slice_bail_block;
    bool bad_entry = false; // native_bad_entry was called
};

// Grants a timed load `credit` load-delay credits the way the host does it:
// credit_slot is cleared here, so the step that commits the load sets it to
// exactly the loaded register; then pending_load_reg = target and
// pending_load_credit = credit. This is the only place the host clears
// credit_slot.
void grant_load_credit(psx_cpu_context &ctx, std::uint8_t target, std::uint8_t credit);

struct HostRouting;

class Host {
  public:
    // The new host becomes the one that every table trampoline reaches; only
    // one Host may exist at a time (std::logic_error otherwise).
    Host();
    ~Host();
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    // CPU context: zeroed (reserved areas included), pending_load_reg and
    // last_load_reg 32, the six memory functions over ram(). Tests may change
    // any field, the reserved areas included.
    psx_cpu_context &context() { return context_; }
    void reset_context();

    Ram &ram() { return ram_; }

    // Callback table. Every slot starts as recording. Changes of a handler
    // take effect at once, even inside a running function; a change between
    // null and non-null reaches a module only at its next init(), since the
    // module copies the table there.
    void set_recording(Slot slot);
    void set_null(Slot slot);
    void script(Slot slot, SlotHandler handler); // function slots only (std::invalid_argument)
    SlotMode slot_mode(Slot slot) const { return slot_modes_[static_cast<std::size_t>(slot)]; }
    psx_overlay_callbacks table();
    // The recording default's answer, for scripted handlers that build on it:
    // a RAM read of the loaded width (word for cyc_lwc2_read) for the timed
    // loads, 0 for every other slot. It grants no credit.
    std::uint32_t default_result(const SlotCall &call);

    // Credit that every recording (not scripted) timed load, cyc_load_word,
    // cyc_load_half or cyc_load_byte, grants its target register through
    // grant_load_credit; 0, the initial value, grants none and leaves the
    // load-delay bytes alone.
    void set_load_credit(std::uint8_t credit) { load_credit_ = credit; }

    // PGXP hook table. Every hook starts as recording; changes take effect at
    // the next hook call, since modules read the table at every use.
    void set_pgxp_recording(PgxpHook hook);
    void set_pgxp_null(PgxpHook hook);
    void script_pgxp(PgxpHook hook, PgxpHandler handler);
    const psx_pgxp_ops &pgxp_ops() const { return pgxp_ops_; }

    HostCells &cells() { return cells_; }

    // Trace of every call a module made, in call order (a slot call is
    // recorded when it starts; its result is filled in when it returns).
    const Trace &trace() const { return trace_; }
    void clear_trace() { trace_.clear(); }
    // Adds an event of the host's own, such as the dispatcher's main-program visits.
    void record(const TraceEvent &event);
    // Called with each event as it is recorded, before the host acts on it
    // (result not yet known): lets a test look at the context or the cells at
    // that moment.
    void set_observer(std::function<void(const TraceEvent &)> observer) { observer_ = std::move(observer); }

    // Modules, kept loaded for the host's lifetime.
    Module &load(const std::filesystem::path &path, const ModuleOptions &options = {});
    const std::vector<std::unique_ptr<Module>> &modules() const { return modules_; }
    void init(const Module &module) { module.init(table()); } // overlay_init with table()
    void flush(const Module &module) const { module.flush_cycles(); }
    // Sum of every count the flush_cycles slot received.
    std::uint64_t cycles_received() const { return cycles_received_; }

    // The loaded module whose extent holds the address (the one with the
    // highest base when extents overlap); nullptr for the main program's.
    const Module *module_holding(std::uint32_t address) const;

    // Calls one translated function once with next_pc set, recording enter
    // and leave events.
    CallResult call(const Function &function, std::uint32_t next_pc);

  private:
    friend struct HostRouting;
    std::uint32_t on_slot(const SlotCall &call);
    void on_pgxp(const PgxpCall &call);
    std::uint32_t on_memory(MemoryOp op, std::uint32_t address, std::uint32_t value);
    std::uint32_t default_answer(const SlotCall &call, bool &unmapped);
    std::size_t begin_event(const TraceEvent &event);
    void end_event(std::size_t index, std::uint32_t result, bool unmapped);

    psx_cpu_context context_{};
    Ram ram_;
    std::array<SlotMode, slot_count> slot_modes_{};
    std::array<SlotHandler, slot_count> slot_handlers_;
    std::array<PgxpHandler, pgxp_hook_count> pgxp_handlers_;
    psx_pgxp_ops pgxp_ops_{};
    HostCells cells_;
    std::uint8_t load_credit_ = 0;
    Trace trace_;
    std::function<void(const TraceEvent &)> observer_;
    std::uint64_t cycles_received_ = 0;
    std::vector<std::unique_ptr<Module>> modules_;
    CallResult *current_call_ = nullptr;
};

} // namespace psx_host
