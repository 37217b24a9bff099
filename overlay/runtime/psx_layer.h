// The interface layer as translated code sees it: the module globals, the inline forms that translated
// functions expand at their host-call sites, and the layer functions they may call out of line.
//
// Every inline form here is the one definition of its behaviour: the layer's out-of-line stub of the same
// name (without `_inline`) is a call of the inline form, so the two cannot differ. The plain forwarders are
// the exception: their stubs are jumps written in assembly, so the inline forms of the multiply latencies
// and of the call-entry report stand on their own. Nothing in this header is exported; generated code
// marks its `func_` entries with PSX_EXPORT and nothing else.
#ifndef PSX_LAYER_H
#define PSX_LAYER_H

#include "psx_overlay_abi.h"

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define PSX_EXPORT extern "C" __declspec(dllexport)
#define PSX_HIDDEN
#else
#define PSX_EXPORT extern "C" __attribute__((visibility("default")))
#define PSX_HIDDEN __attribute__((visibility("hidden")))
#endif

#define PSX_ALWAYS_INLINE inline __attribute__((always_inline))

// ---- Module globals: one set per module, never exported ------------------------------------------------

extern "C" {
PSX_HIDDEN extern uint32_t s_pending_cycles;       // cycles charged here, not yet handed to the host
PSX_HIDDEN extern psx_overlay_callbacks g_cbs;     // the module's copy of the host table
PSX_HIDDEN extern uint64_t *g_psx_call_bail_p;     // host cell of slot call_bail (never null)
PSX_HIDDEN extern uint64_t *g_psx_bail_first_p;    // host counter of slot bail_first (never null)
PSX_HIDDEN extern uint64_t *g_psx_bail_resolved_p; // host counter of slot bail_resolved (never null)
PSX_HIDDEN extern uint32_t *g_psx_last_store_pc_p; // receives each store's MIPS address (never null)
PSX_HIDDEN extern uint64_t s_bail_dummy;           // default target of g_psx_call_bail_p
PSX_HIDDEN extern uint64_t s_ctr_dummy0;           // default target of g_psx_bail_first_p
PSX_HIDDEN extern uint64_t s_ctr_dummy1;           // default target of g_psx_bail_resolved_p
PSX_HIDDEN extern uint32_t s_last_store_pc_local;  // default target of g_psx_last_store_pc_p
}

// ---- The four module exports ---------------------------------------------------------------------------

PSX_EXPORT uint32_t overlay_abi(void);
PSX_EXPORT void overlay_init(const psx_overlay_callbacks *table);
PSX_EXPORT void overlay_flush_cycles(void);
PSX_EXPORT uint64_t overlay_pair_id(void);

// ---- Layer functions that translated code may call out of line -----------------------------------------
// Each is defined in src/out_of_line/, in a file named after it. Every module carries them, but for the
// unaligned helpers, which a module links in only where its code calls them.

extern "C" {
PSX_HIDDEN uint32_t psx_check_interrupts_at(psx_cpu_context *ctx, uint32_t pc);
PSX_HIDDEN uint32_t psx_cyc_load_word(psx_cpu_context *ctx, uint32_t addr, uint32_t rt, uint32_t base_mask);
PSX_HIDDEN uint32_t psx_cyc_load_half(psx_cpu_context *ctx, uint32_t addr, uint32_t rt, uint32_t base_mask);
PSX_HIDDEN uint32_t psx_cyc_load_byte(psx_cpu_context *ctx, uint32_t addr, uint32_t rt, uint32_t base_mask);
PSX_HIDDEN uint32_t psx_lwl(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt,
                            uint32_t base_mask);
PSX_HIDDEN uint32_t psx_lwr(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt,
                            uint32_t base_mask);
PSX_HIDDEN void psx_swl(psx_cpu_context *ctx, uint32_t addr, uint32_t value);
PSX_HIDDEN void psx_swr(psx_cpu_context *ctx, uint32_t addr, uint32_t value);
PSX_HIDDEN void psx_cyc_step(psx_cpu_context *ctx, uint32_t mask);
PSX_HIDDEN void psx_pgxp_alu(psx_cpu_context *ctx, uint32_t word, uint32_t result, uint32_t op1,
                             uint32_t op2);
// The step's commit when a load is pending (pending_load_reg below 32).
PSX_HIDDEN __attribute__((cold)) void psx_step_commit_load(psx_cpu_context *ctx);
}

// ---- Flush and charging --------------------------------------------------------------------------------

// Hands the pending cycles to the host. The counter is zeroed before the callback runs, so cycles that the
// host charges to this module from inside the callback stay pending for the next flush.
static PSX_ALWAYS_INLINE void psx_flush_inline(void) {
    const uint32_t pending = s_pending_cycles;
    if (pending == 0) return; // the counter is already zero: nothing to store or hand over
    s_pending_cycles = 0;
    if (g_cbs.flush_cycles) g_cbs.flush_cycles(pending);
}

// Adds n cycles; a sum that would carry out of 32 bits flushes first and then adds n to whatever the
// counter holds after the flush, without a second carry test.
static PSX_ALWAYS_INLINE void psx_charge_inline(uint32_t n) {
    if (s_pending_cycles > UINT32_MAX - n) [[unlikely]]
        overlay_flush_cycles();
    s_pending_cycles += n;
}

// ---- Timed and plain slot calls ------------------------------------------------------------------------

// A timed call: flush, then read the slot; call it when set, else give the fallback value.
template <auto Slot, typename... Args>
static PSX_ALWAYS_INLINE uint32_t psx_timed_or(uint32_t fallback, Args... args) {
    psx_flush_inline();
    auto fn = g_cbs.*Slot;
    return fn ? fn(args...) : fallback;
}

// A timed call of a slot the host must fill: flush, then call without a test.
template <auto Slot, typename... Args> static PSX_ALWAYS_INLINE uint32_t psx_timed_untested(Args... args) {
    psx_flush_inline();
    return (g_cbs.*Slot)(args...);
}

static PSX_ALWAYS_INLINE uint32_t psx_check_interrupts_at_inline(psx_cpu_context *ctx, uint32_t pc) {
    psx_flush_inline();
    if (g_cbs.check_interrupts_at) return g_cbs.check_interrupts_at(ctx, pc);
    return g_cbs.check_interrupts(ctx);
}

// The block prologue's time-slice query; translated code always passes 0 as the fourth argument.
static PSX_ALWAYS_INLINE uint32_t psx_slice_block_inline(psx_cpu_context *ctx, uint32_t addr,
                                                         uint32_t count) {
    return psx_timed_or<&psx_overlay_callbacks::slice_block>(0, ctx, addr, count, uint32_t{0});
}

static PSX_ALWAYS_INLINE uint32_t psx_icache_fetch_inline(psx_cpu_context *ctx, uint32_t pc) {
    return psx_timed_or<&psx_overlay_callbacks::icache_fetch>(0, ctx, pc);
}

static PSX_ALWAYS_INLINE uint32_t psx_native_bad_entry_inline(psx_cpu_context *ctx, uint32_t own,
                                                              uint32_t found) {
    return psx_timed_or<&psx_overlay_callbacks::native_bad_entry>(0, ctx, own, found);
}

// Reported once per normal entry, without a flush; only the first argument means anything.
static PSX_ALWAYS_INLINE void psx_log_call_entry_inline(uint32_t own) {
    if (g_cbs.log_call_entry) g_cbs.log_call_entry(own, 0, 0, 0);
}

static PSX_ALWAYS_INLINE uint32_t psx_muldiv_set_inline(psx_cpu_context *ctx, uint32_t cycles) {
    return psx_timed_or<&psx_overlay_callbacks::muldiv_set>(0, ctx, cycles);
}

static PSX_ALWAYS_INLINE uint32_t psx_muldiv_stall_inline(psx_cpu_context *ctx) {
    return psx_timed_or<&psx_overlay_callbacks::muldiv_stall>(0, ctx);
}

// Busy cycles of a multiply, asked without a flush; 0 when the host does not answer.
static PSX_ALWAYS_INLINE uint32_t psx_mult_latency_s_inline(uint32_t rs) {
    return g_cbs.mult_latency_s ? g_cbs.mult_latency_s(rs, 0, 0, 0) : 0;
}

static PSX_ALWAYS_INLINE uint32_t psx_mult_latency_u_inline(uint32_t rs) {
    return g_cbs.mult_latency_u ? g_cbs.mult_latency_u(rs, 0, 0, 0) : 0;
}

static PSX_ALWAYS_INLINE uint32_t psx_gte_stall_inline(psx_cpu_context *ctx) {
    return psx_timed_or<&psx_overlay_callbacks::gte_stall>(0, ctx);
}

// Control register 4 goes to the host, which must fill this slot when a module moves to it.
static PSX_ALWAYS_INLINE uint32_t psx_gte_write_ctrl_inline(psx_cpu_context *ctx, uint32_t index,
                                                            uint32_t value) {
    return psx_timed_untested<&psx_overlay_callbacks::gte_write_ctrl>(ctx, static_cast<uint8_t>(index),
                                                                      value);
}

// Timed loads: flush, then the host's timed load, or the context's untimed read when the slot is empty.
// Only the low 32, 16 or 8 bits of the result are the loaded data; the caller extends them.
template <auto Slot, auto Read, typename... Registers>
static PSX_ALWAYS_INLINE uint32_t psx_timed_load(psx_cpu_context *ctx, uint32_t addr,
                                                 Registers... registers) {
    psx_flush_inline();
    if (auto timed = g_cbs.*Slot) return timed(ctx, addr, registers...);
    return (ctx->*Read)(addr);
}

static PSX_ALWAYS_INLINE uint32_t psx_cyc_load_word_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t rt,
                                                           uint32_t base_mask) {
    return psx_timed_load<&psx_overlay_callbacks::cyc_load_word, &psx_cpu_context::read_word>(ctx, addr, rt,
                                                                                              base_mask);
}

static PSX_ALWAYS_INLINE uint32_t psx_cyc_load_half_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t rt,
                                                           uint32_t base_mask) {
    return psx_timed_load<&psx_overlay_callbacks::cyc_load_half, &psx_cpu_context::read_half>(ctx, addr, rt,
                                                                                              base_mask);
}

static PSX_ALWAYS_INLINE uint32_t psx_cyc_load_byte_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t rt,
                                                           uint32_t base_mask) {
    return psx_timed_load<&psx_overlay_callbacks::cyc_load_byte, &psx_cpu_context::read_byte>(ctx, addr, rt,
                                                                                              base_mask);
}

// ---- PGXP hook sites: no flush; the table and the entry are read at every use --------------------------

template <auto Entry, typename... Args>
static PSX_ALWAYS_INLINE void psx_pgxp_hook(psx_cpu_context *ctx, Args... args) {
    const psx_pgxp_ops *ops = g_cbs.pgxp_ops;
    if (!ops) return;
    auto fn = ops->*Entry;
    if (fn) fn(ctx, args...);
}

static PSX_ALWAYS_INLINE void psx_pgxp_load_inline(psx_cpu_context *ctx, uint32_t word, uint32_t addr,
                                                   uint32_t value) {
    psx_pgxp_hook<&psx_pgxp_ops::load>(ctx, word, addr, value);
}

static PSX_ALWAYS_INLINE void psx_pgxp_store_inline(psx_cpu_context *ctx, uint32_t word, uint32_t addr,
                                                    uint32_t value) {
    psx_pgxp_hook<&psx_pgxp_ops::store>(ctx, word, addr, value);
}

static PSX_ALWAYS_INLINE void psx_pgxp_alu_inline(psx_cpu_context *ctx, uint32_t word, uint32_t result,
                                                  uint32_t op1, uint32_t op2) {
    psx_pgxp_hook<&psx_pgxp_ops::alu>(ctx, word, result, op1, op2);
}

static PSX_ALWAYS_INLINE void psx_pgxp_muldiv_inline(psx_cpu_context *ctx, uint32_t word, uint32_t hi,
                                                     uint32_t lo, uint32_t rs, uint32_t rt) {
    psx_pgxp_hook<&psx_pgxp_ops::muldiv>(ctx, word, hi, lo, rs, rt);
}

static PSX_ALWAYS_INLINE void psx_pgxp_cop2_inline(psx_cpu_context *ctx, uint32_t word, uint32_t value) {
    psx_pgxp_hook<&psx_pgxp_ops::cop2>(ctx, word, value, uint32_t{0});
}

// ---- Instruction step ----------------------------------------------------------------------------------
// The first action of every instruction except loads, in three stages: consume the credit at credit_slot or
// charge one cycle, zero the credits of the named registers (bit 0 ignored), then commit the pending load.
// Translated code expands psx_cyc_step_inline<Mask>, whose credit clears the compiler folds once per distinct
// mask rather than at every instruction; psx_cyc_step_inline(ctx, mask) takes a mask known only at run time.

// Most steps charge: a credit covers only the few instructions after a load that the host grants it to.
static PSX_ALWAYS_INLINE void psx_step_credit_or_charge(psx_cpu_context *ctx) {
    const size_t slot = ctx->credit_slot; // unsigned, so the index needs no sign extension
    uint8_t &credit = ctx->delay_credit[slot];
    if (credit != 0) [[unlikely]]
        --credit;
    else
        psx_charge_inline(1);
}

// Most steps find no load pending; for them the commit writes the spare entry and last_load_reg alone,
// since ORing 32 & 31 into credit_slot and writing 32 back to pending_load_reg change nothing. The commit
// of a real load is out of line, which keeps each expanded step short to compile.
static PSX_ALWAYS_INLINE void psx_step_commit_no_load(psx_cpu_context *ctx) {
    ctx->delay_credit[PSX_NO_PENDING_LOAD] = ctx->pending_load_credit;
    ctx->last_load_reg = PSX_NO_PENDING_LOAD;
}

static PSX_ALWAYS_INLINE void psx_step_commit_pending_load(psx_cpu_context *ctx) {
    if (ctx->pending_load_reg == PSX_NO_PENDING_LOAD) [[likely]]
        psx_step_commit_no_load(ctx);
    else
        psx_step_commit_load(ctx);
}

// One byte store per register named in the constant mask, lowest first; each distinct mask and each of its
// tails is instantiated once, so an expansion costs no more than its stores.
template <uint32_t Bits> static PSX_ALWAYS_INLINE void psx_clear_credits_const(psx_cpu_context *ctx) {
    if constexpr (Bits != 0) {
        ctx->delay_credit[__builtin_ctz(Bits)] = 0;
        psx_clear_credits_const<Bits &(Bits - 1)>(ctx);
    }
}

// Zeroes the credits of a mask known only at run time, visiting the set bits alone.
static PSX_ALWAYS_INLINE void psx_clear_credits_dynamic(psx_cpu_context *ctx, uint32_t mask) {
    uint32_t bits = mask & ~1u;
    if ((bits & (bits - 1)) == 0) {
        if (bits) ctx->delay_credit[__builtin_ctz(bits)] = 0;
        return;
    }
    for (; bits; bits &= bits - 1)
        ctx->delay_credit[__builtin_ctz(bits)] = 0;
}

template <uint32_t Mask> static PSX_ALWAYS_INLINE void psx_cyc_step_inline(psx_cpu_context *ctx) {
    psx_step_credit_or_charge(ctx);
    psx_clear_credits_const<Mask & ~1u>(ctx); // bit 0 ignored
    psx_step_commit_pending_load(ctx);
}

static PSX_ALWAYS_INLINE void psx_cyc_step_inline(psx_cpu_context *ctx, uint32_t mask) {
    psx_step_credit_or_charge(ctx);
    psx_clear_credits_dynamic(ctx, mask);
    psx_step_commit_pending_load(ctx);
}

// ---- Runs of steps -------------------------------------------------------------------------------------
// The steps of instructions that no host call separates (one mask each, in order), taken together where the
// first of them stands. Without a PGXP table no hook between them calls the host, so nothing can watch
// them one by one, and when the counter cannot carry no step flushes either. Then they are taken at once:
// with no load pending and a zero credit at credit_slot (not the spare entry, which every commit
// rewrites), every step charges a cycle, clears the credits its mask names and writes the spare entry and
// last_load_reg alone; otherwise they are taken one after another through the layer's step. Returns false,
// having changed nothing, when each step must stand at its instruction.
template <uint32_t... Masks> static PSX_ALWAYS_INLINE bool psx_run_steps_inline(psx_cpu_context *ctx) {
    constexpr uint32_t count = sizeof...(Masks);
    if (g_cbs.pgxp_ops || s_pending_cycles > UINT32_MAX - count) return false;
    const size_t slot = ctx->credit_slot;
    if (ctx->pending_load_reg != PSX_NO_PENDING_LOAD || slot == PSX_NO_PENDING_LOAD ||
        ctx->delay_credit[slot] != 0) [[unlikely]] {
        (psx_cyc_step(ctx, Masks), ...);
        return true;
    }
    s_pending_cycles += count;
    psx_clear_credits_const<(Masks | ...) & ~1u>(ctx);
    psx_step_commit_no_load(ctx); // the commits of all the steps, each with nothing pending
    return true;
}

// ---- Unaligned access: the little-endian MIPS I merges and the in-place forms --------------------------

// pos is the byte position inside the aligned word (address AND 3); w the aligned word in memory.
static constexpr uint32_t psx_lwl_merge(uint32_t pos, uint32_t old, uint32_t w) {
    return (old & (0x00FFFFFFu >> (8 * pos))) | (w << (24 - 8 * pos));
}

static constexpr uint32_t psx_lwr_merge(uint32_t pos, uint32_t old, uint32_t w) {
    return (old & (0xFFFFFF00u << (24 - 8 * pos))) | (w >> (8 * pos));
}

static constexpr uint32_t psx_swl_merge(uint32_t pos, uint32_t w, uint32_t v) {
    return (w & (0xFFFFFF00u << (8 * pos))) | (v >> (24 - 8 * pos));
}

static constexpr uint32_t psx_swr_merge(uint32_t pos, uint32_t w, uint32_t v) {
    return (w & (0x00FFFFFFu >> (24 - 8 * pos))) | (v << (8 * pos));
}

// Loads read the aligned word like an aligned LW of the same registers (timed when the slot is set).
static PSX_ALWAYS_INLINE uint32_t psx_lwl_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t old,
                                                 uint32_t rt, uint32_t base_mask) {
    return psx_lwl_merge(addr & 3, old, psx_cyc_load_word_inline(ctx, addr & ~3u, rt, base_mask));
}

static PSX_ALWAYS_INLINE uint32_t psx_lwr_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t old,
                                                 uint32_t rt, uint32_t base_mask) {
    return psx_lwr_merge(addr & 3, old, psx_cyc_load_word_inline(ctx, addr & ~3u, rt, base_mask));
}

// Stores read the aligned word untimed, whatever the timed-load slot holds, and write the merge back.
static PSX_ALWAYS_INLINE void psx_swl_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t value) {
    psx_flush_inline();
    uint32_t aligned = addr & ~3u;
    ctx->write_word(aligned, psx_swl_merge(addr & 3, ctx->read_word(aligned), value));
}

static PSX_ALWAYS_INLINE void psx_swr_inline(psx_cpu_context *ctx, uint32_t addr, uint32_t value) {
    psx_flush_inline();
    uint32_t aligned = addr & ~3u;
    ctx->write_word(aligned, psx_swr_merge(addr & 3, ctx->read_word(aligned), value));
}

#endif // PSX_LAYER_H
