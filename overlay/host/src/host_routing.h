// How plain C function pointers in the callback table, the PGXP table and the
// context reach the one current Host: static trampolines, one per entry.
#pragma once

#include "psx_host/host.h"

namespace psx_host {

struct HostRouting {
    static Host *current;
    static Host &host(); // aborts with a message when no Host exists: nothing may unwind into a module
    static std::uint32_t slot(const SlotCall &call) { return host().on_slot(call); }
    static void pgxp(const PgxpCall &call) { host().on_pgxp(call); }
    static std::uint32_t memory(MemoryOp op, std::uint32_t address, std::uint32_t value) {
        return host().on_memory(op, address, value);
    }
};

// The table for the given slot modes: trampolines for function slots, the
// host's cells and PGXP table for data slots, nullptr for null slots.
psx_overlay_callbacks build_table(const std::array<SlotMode, slot_count> &modes, HostCells &cells,
                                  psx_pgxp_ops &pgxp_ops);
void install_memory_functions(psx_cpu_context &context);
void set_pgxp_entry(psx_pgxp_ops &ops, PgxpHook hook, bool present);

} // namespace psx_host
