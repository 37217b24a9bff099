// Two hand-written functions in the shape of translated code, built with the
// interface layer into the host's own test module (load base 0x80100000):
// entry switch, block prologues, steps, a load, a store, line fetches, exits
// by next_pc, a call to a function of the same module and one into the main
// program.
//
//   func_80100010  blocks 0x80100010 (4), 0x80100020 (2), 0x80100028 (3)
//       sw ra,0(sp); lw v0,8(s0); jal 0x80100040; nop
//       jal 0x80026BE8 (main program); nop
//       lw ra,0(sp); jr ra; nop
//   func_80100040  block 0x80100040 (3): addiu v0,v0,1; jr ra; nop
//   func_80100050  block 0x80100050 (3): mult a0,a1; jr ra; nop
#include "psx_layer.h"

namespace {

constexpr uint32_t ra = 31, sp = 29, s0 = 16, a1 = 5, a0 = 4, v0 = 2;

uint32_t exit_to(psx_cpu_context *ctx, uint32_t target) {
    psx_flush_inline();
    const uint32_t result = psx_check_interrupts_at_inline(ctx, target);
    ctx->next_pc = target;
    return result;
}

uint32_t bad_entry(psx_cpu_context *ctx, uint32_t own, uint32_t entry) {
    ctx->next_pc = entry;
    psx_flush_inline();
    return psx_native_bad_entry_inline(ctx, own, entry);
}

// Flush, slice_block, flush, icache_fetch; a non-zero slice_block answer is returned.
uint32_t prologue(psx_cpu_context *ctx, uint32_t block, uint32_t count) {
    psx_flush_inline();
    if (const uint32_t bail = psx_slice_block_inline(ctx, block, count)) return bail;
    psx_flush_inline();
    psx_icache_fetch_inline(ctx, block);
    return 0;
}

// lw rt, offset(base)
void load_word(psx_cpu_context *ctx, uint32_t word, uint32_t rt, uint32_t base, int16_t offset) {
    const uint32_t address = ctx->gpr[base] + static_cast<uint32_t>(offset);
    psx_flush_inline();
    ctx->gpr[rt] = psx_cyc_load_word_inline(ctx, address, rt, 1u << base);
    psx_pgxp_load_inline(ctx, word, address, ctx->gpr[rt]);
}

// sw rt, offset(base) at pc
void store_word(psx_cpu_context *ctx, uint32_t pc, uint32_t word, uint32_t rt, uint32_t base,
                int16_t offset) {
    psx_cyc_step_inline(ctx, (1u << base) | (1u << rt));
    const uint32_t address = ctx->gpr[base] + static_cast<uint32_t>(offset);
    *g_psx_last_store_pc_p = pc;
    psx_flush_inline();
    ctx->write_word(address, ctx->gpr[rt]);
    psx_pgxp_store_inline(ctx, word, address, ctx->gpr[rt]);
}

} // namespace

PSX_EXPORT uint32_t func_80100010(psx_cpu_context *ctx) {
    const uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry == 0x80100020) goto block_80100020;
        if (entry == 0x80100028) goto block_80100028;
        if (entry != 0x80100010) return bad_entry(ctx, 0x80100010, entry);
    }
    psx_log_call_entry_inline(0x80100010);

    if (const uint32_t bail = prologue(ctx, 0x80100010, 4)) return bail;
    store_word(ctx, 0x80100010, 0xAFBF0000, ra, sp, 0);
    load_word(ctx, 0x8E020008, v0, s0, 8);
    psx_cyc_step_inline(ctx, 1u << ra);
    ctx->gpr[ra] = 0x80100020;
    psx_cyc_step_inline(ctx, 0);
    return exit_to(ctx, 0x80100040);

block_80100020:
    if (const uint32_t bail = prologue(ctx, 0x80100020, 2)) return bail;
    psx_cyc_step_inline(ctx, 1u << ra);
    ctx->gpr[ra] = 0x80100028;
    psx_cyc_step_inline(ctx, 0);
    return exit_to(ctx, 0x80026BE8);

block_80100028 : {
    if (const uint32_t bail = prologue(ctx, 0x80100028, 3)) return bail;
    load_word(ctx, 0x8FBF0000, ra, sp, 0);
    psx_cyc_step_inline(ctx, 1u << ra);
    const uint32_t target = ctx->gpr[ra];
    psx_flush_inline();
    psx_icache_fetch_inline(ctx, 0x80100030);
    psx_cyc_step_inline(ctx, 0);
    return exit_to(ctx, target);
}
}

PSX_EXPORT uint32_t func_80100040(psx_cpu_context *ctx) {
    const uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry != 0x80100040) return bad_entry(ctx, 0x80100040, entry);
    }
    psx_log_call_entry_inline(0x80100040);

    if (const uint32_t bail = prologue(ctx, 0x80100040, 3)) return bail;
    psx_cyc_step_inline(ctx, 1u << v0);
    const uint32_t operand = ctx->gpr[v0];
    ctx->gpr[v0] = operand + 1;
    psx_pgxp_alu_inline(ctx, 0x24420001, ctx->gpr[v0], operand, 1);
    psx_cyc_step_inline(ctx, 1u << ra);
    const uint32_t target = ctx->gpr[ra];
    psx_cyc_step_inline(ctx, 0);
    return exit_to(ctx, target);
}

// The multiply's latency is asked without a flush, so the host sees the
// mult's own cycle still pending in the module while it answers.
PSX_EXPORT uint32_t func_80100050(psx_cpu_context *ctx) {
    const uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry != 0x80100050) return bad_entry(ctx, 0x80100050, entry);
    }
    psx_log_call_entry_inline(0x80100050);

    if (const uint32_t bail = prologue(ctx, 0x80100050, 3)) return bail;
    psx_cyc_step_inline(ctx, (1u << a0) | (1u << a1));
    const int64_t product = int64_t(int32_t(ctx->gpr[a0])) * int64_t(int32_t(ctx->gpr[a1]));
    ctx->hi = uint32_t(uint64_t(product) >> 32);
    ctx->lo = uint32_t(product);
    const uint32_t busy = psx_mult_latency_s_inline(ctx->gpr[a0]);
    psx_muldiv_set_inline(ctx, busy);
    psx_pgxp_muldiv_inline(ctx, 0x00850018, ctx->hi, ctx->lo, ctx->gpr[a0], ctx->gpr[a1]);
    psx_cyc_step_inline(ctx, 1u << ra);
    const uint32_t target = ctx->gpr[ra];
    psx_cyc_step_inline(ctx, 0);
    return exit_to(ctx, target);
}
