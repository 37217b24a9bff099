// A hand-written stand-in for a translated overlay module, for the host's own
// tests: the four interface exports and two small functions shaped like
// translated code (entry switch, block prologues, loads, a store, exits by
// next_pc, a call into the main program), on a load base of 0x80100000.
//
//   func_80100010  blocks 0x80100010 (4), 0x80100020 (2), 0x80100028 (3)
//       sw ra,0(sp); lw v0,8(s0); jal 0x80100040; nop
//       jal 0x80026BE8 (main program); nop
//       lw ra,0(sp); jr ra; nop
//   func_80100040  block 0x80100040 (3): addiu v0,v0,1; jr ra; nop
#include <cstdint>

#include "psx_overlay_abi.h"

#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#ifndef TEST_MODULE_ABI_VERSION
#define TEST_MODULE_ABI_VERSION PSX_OVERLAY_ABI_VERSION
#endif

namespace {

psx_overlay_callbacks g_cbs;
std::uint32_t s_pending_cycles;
std::uint32_t s_last_store_pc_local;
std::uint32_t *g_psx_last_store_pc_p = &s_last_store_pc_local;

constexpr std::uint32_t ra = 31, sp = 29, s0 = 16, v0 = 2;

void flush() {
    const std::uint32_t pending = s_pending_cycles;
    s_pending_cycles = 0;
    if (pending && g_cbs.flush_cycles) g_cbs.flush_cycles(pending);
}

// One cycle per instruction; the load-delay credits are not modelled here.
void step() { ++s_pending_cycles; }

std::uint32_t check_interrupts_at(psx_cpu_context *ctx, std::uint32_t pc) {
    flush();
    return g_cbs.check_interrupts_at ? g_cbs.check_interrupts_at(ctx, pc) : g_cbs.check_interrupts(ctx);
}

std::uint32_t exit_to(psx_cpu_context *ctx, std::uint32_t target) {
    const std::uint32_t result = check_interrupts_at(ctx, target);
    ctx->next_pc = target;
    return result;
}

// Block prologue; a non-zero answer of slice_block is the function's result.
std::uint32_t prologue(psx_cpu_context *ctx, std::uint32_t block, std::uint32_t count) {
    flush();
    const std::uint32_t bail = g_cbs.slice_block ? g_cbs.slice_block(ctx, block, count, 0) : 0;
    if (bail) return bail;
    flush();
    if (g_cbs.icache_fetch) g_cbs.icache_fetch(ctx, block);
    return 0;
}

void line_fetch(psx_cpu_context *ctx, std::uint32_t pc) {
    flush();
    if (g_cbs.icache_fetch) g_cbs.icache_fetch(ctx, pc);
}

std::uint32_t bad_entry(psx_cpu_context *ctx, std::uint32_t own, std::uint32_t entry) {
    ctx->next_pc = entry;
    flush();
    return g_cbs.native_bad_entry ? g_cbs.native_bad_entry(ctx, own, entry) : 0;
}

void pgxp_load(psx_cpu_context *ctx, std::uint32_t word, std::uint32_t address, std::uint32_t value) {
    if (g_cbs.pgxp_ops && g_cbs.pgxp_ops->load) g_cbs.pgxp_ops->load(ctx, word, address, value);
}

// lw rt, offset(base)
void load_word(psx_cpu_context *ctx, std::uint32_t word, std::uint32_t rt, std::uint32_t base, std::int16_t offset) {
    const std::uint32_t address = ctx->gpr[base] + static_cast<std::uint32_t>(offset);
    flush();
    ctx->gpr[rt] = g_cbs.cyc_load_word ? g_cbs.cyc_load_word(ctx, address, rt, 1u << base) : ctx->read_word(address);
    pgxp_load(ctx, word, address, ctx->gpr[rt]);
}

// sw rt, offset(base) at pc
void store_word(psx_cpu_context *ctx, std::uint32_t pc, std::uint32_t word, std::uint32_t rt, std::uint32_t base,
                std::int16_t offset) {
    step();
    const std::uint32_t address = ctx->gpr[base] + static_cast<std::uint32_t>(offset);
    *g_psx_last_store_pc_p = pc;
    flush();
    ctx->write_word(address, ctx->gpr[rt]);
    if (g_cbs.pgxp_ops && g_cbs.pgxp_ops->store) g_cbs.pgxp_ops->store(ctx, word, address, ctx->gpr[rt]);
}

} // namespace

MODULE_EXPORT std::uint32_t overlay_abi() { return TEST_MODULE_ABI_VERSION; }

MODULE_EXPORT void overlay_init(const psx_overlay_callbacks *table) {
    g_cbs = *table;
    g_psx_last_store_pc_p = g_cbs.last_store_pc ? g_cbs.last_store_pc : &s_last_store_pc_local;
}

MODULE_EXPORT void overlay_flush_cycles() { flush(); }

MODULE_EXPORT std::uint64_t overlay_pair_id() { return 0x7E57AB1E00100000ull; }

MODULE_EXPORT std::uint32_t func_80100010(psx_cpu_context *ctx) {
    const std::uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry == 0x80100020) goto block_80100020;
        if (entry == 0x80100028) goto block_80100028;
        if (entry != 0x80100010) return bad_entry(ctx, 0x80100010, entry);
    }
    if (g_cbs.log_call_entry) g_cbs.log_call_entry(0x80100010, 0, 0, 0);

    if (const std::uint32_t bail = prologue(ctx, 0x80100010, 4)) return bail;
    store_word(ctx, 0x80100010, 0xAFBF0000, ra, sp, 0);
    load_word(ctx, 0x8E020008, v0, s0, 8);
    step();
    ctx->gpr[ra] = 0x80100020;
    step();
    return exit_to(ctx, 0x80100040);

block_80100020:
    if (const std::uint32_t bail = prologue(ctx, 0x80100020, 2)) return bail;
    step();
    ctx->gpr[ra] = 0x80100028;
    step();
    return exit_to(ctx, 0x80026BE8);

block_80100028: {
    if (const std::uint32_t bail = prologue(ctx, 0x80100028, 3)) return bail;
    load_word(ctx, 0x8FBF0000, ra, sp, 0);
    step();
    const std::uint32_t target = ctx->gpr[ra];
    line_fetch(ctx, 0x80100030);
    step();
    return exit_to(ctx, target);
}
}

MODULE_EXPORT std::uint32_t func_80100040(psx_cpu_context *ctx) {
    const std::uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry != 0x80100040) return bad_entry(ctx, 0x80100040, entry);
    }
    if (g_cbs.log_call_entry) g_cbs.log_call_entry(0x80100040, 0, 0, 0);

    if (const std::uint32_t bail = prologue(ctx, 0x80100040, 3)) return bail;
    step();
    const std::uint32_t operand = ctx->gpr[v0];
    ctx->gpr[v0] = operand + 1;
    if (g_cbs.pgxp_ops && g_cbs.pgxp_ops->alu) g_cbs.pgxp_ops->alu(ctx, 0x24420001, ctx->gpr[v0], operand, 1);
    step();
    const std::uint32_t target = ctx->gpr[ra];
    step();
    return exit_to(ctx, target);
}
