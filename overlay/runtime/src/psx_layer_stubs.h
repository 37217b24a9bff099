// The layer's stubs and helpers that translated code does not reach, declared for the layer's own sources
// and its tests. None of them is exported.
#ifndef PSX_LAYER_STUBS_H
#define PSX_LAYER_STUBS_H

#include "forward_fallbacks.h"
#include "psx_layer.h"
#include "psx_overlay_slots.h"

// What a forwarded slot returns when called with four 32-bit arguments.
template <auto Slot> using psx_slot_result = decltype((psx_overlay_callbacks{}.*Slot)(0u, 0u, 0u, 0u));

// Holds for every function: naming one in a static_assert checks at compile time that it is declared.
template <auto Function> constexpr bool psx_declared = true;

extern "C" {
// Timed stubs: flush, then the slot, or the row's fallback when it is null.
PSX_HIDDEN uint32_t psx_dispatch_call(psx_cpu_context *ctx, uint32_t target);
PSX_HIDDEN uint32_t psx_check_interrupts(psx_cpu_context *ctx);
PSX_HIDDEN uint32_t gte_execute(psx_cpu_context *ctx, uint32_t command);
PSX_HIDDEN uint32_t psx_syscall(psx_cpu_context *ctx, uint32_t a);
PSX_HIDDEN uint32_t psx_unknown_dispatch(psx_cpu_context *ctx, uint32_t a, uint32_t b);
PSX_HIDDEN uint32_t psx_restore_state_escape(void);
PSX_HIDDEN uint32_t psx_native_bad_entry(psx_cpu_context *ctx, uint32_t own, uint32_t found);
PSX_HIDDEN uint32_t psx_cyc_lwc2_read(psx_cpu_context *ctx, uint32_t addr);
PSX_HIDDEN uint32_t psx_icache_fetch(psx_cpu_context *ctx, uint32_t pc);
PSX_HIDDEN uint32_t psx_muldiv_set(psx_cpu_context *ctx, uint32_t cycles);
PSX_HIDDEN uint32_t psx_muldiv_stall(psx_cpu_context *ctx);
PSX_HIDDEN uint32_t psx_gte_stall(psx_cpu_context *ctx);
PSX_HIDDEN uint32_t psx_gte_read(psx_cpu_context *ctx, uint32_t a);
PSX_HIDDEN uint32_t psx_slice_block(psx_cpu_context *ctx, uint32_t addr, uint32_t count, uint32_t d);
PSX_HIDDEN uint32_t gte_read_data(psx_cpu_context *ctx, uint32_t index);
PSX_HIDDEN uint32_t gte_read_ctrl(psx_cpu_context *ctx, uint32_t index);
PSX_HIDDEN uint32_t gte_write_data(psx_cpu_context *ctx, uint32_t index, uint32_t value);
PSX_HIDDEN uint32_t gte_write_ctrl(psx_cpu_context *ctx, uint32_t index, uint32_t value);
PSX_HIDDEN uint32_t psx_rfe_mark_escape(void);
PSX_HIDDEN uint32_t psx_mod_function_entry(psx_cpu_context *ctx, uint32_t addr);
PSX_HIDDEN uint32_t psx_mod_instruction(psx_cpu_context *ctx, uint32_t a, uint32_t b);
PSX_HIDDEN uint32_t psx_mod_memory_address(psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t addr);
PSX_HIDDEN uint32_t psx_mod_try_function_replacement(psx_cpu_context *ctx, uint32_t addr);

// Plain forwarders, one for each FORWARD row of the slot catalogue: the slot receives the caller's
// arguments untouched, and the stub returns what its slot returns.
#define PSX_DECLARE_FORWARDER(offset, slot, stub, args, fallback)                                            \
    PSX_HIDDEN psx_slot_result<&psx_overlay_callbacks::slot> stub(uint32_t a, uint32_t b, uint32_t c,        \
                                                                  uint32_t d);
PSX_OVERLAY_SLOTS(PSX_OVERLAY_SLOT_SKIP, PSX_DECLARE_FORWARDER, PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP)
#undef PSX_DECLARE_FORWARDER

#define PSX_DECLARE_FALLBACK(name, expr)                                                                     \
    PSX_HIDDEN uint32_t psx_forward_fallback_##name(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_FORWARD_FALLBACKS(PSX_DECLARE_FALLBACK)
#undef PSX_DECLARE_FALLBACK

// Widescreen helpers: the plain MIPS test or operation, widened by the host's margin (slot ws_x_margin).
PSX_HIDDEN uint32_t psx_ws_cull_sltiu(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_sltu_band(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_slti(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_slti_lower(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_bltz(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_bgez(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_clip_edge_x(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_lui_hi(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_bltz_hi(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_vxrange(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
PSX_HIDDEN uint32_t psx_ws_cull_sxy_and(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

// PGXP stubs: the entry of their name with the caller's arguments, or nothing when it is off.
PSX_HIDDEN void psx_pgxp_load(psx_cpu_context *ctx, uint32_t word, uint32_t addr, uint32_t value);
PSX_HIDDEN void psx_pgxp_store(psx_cpu_context *ctx, uint32_t word, uint32_t addr, uint32_t value);
// psx_pgxp_alu, which translated code calls too, is declared in psx_layer.h.
PSX_HIDDEN void psx_pgxp_muldiv(psx_cpu_context *ctx, uint32_t word, uint32_t hi, uint32_t lo, uint32_t rs,
                                uint32_t rt);
PSX_HIDDEN void psx_pgxp_cop2(psx_cpu_context *ctx, uint32_t word, uint32_t value, uint32_t zero);

// General charging; no module code calls them.
PSX_HIDDEN void psx_cpu_charge(uint32_t cycles);
PSX_HIDDEN void psx_advance_cycles(uint32_t cycles);
}

#endif // PSX_LAYER_STUBS_H
