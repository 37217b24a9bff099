// Two hand-written translated functions for the layer's module tests: enough of the translated shape to
// reach the host through the inline forms from inside a real module.
#include "psx_layer.h"

namespace {
constexpr uint32_t kOwn = 0x80194000;
}

// One block of four instructions: LW v0, 0(a0); SW v0, 4(a0); JR ra; ADDIU v0, v0, 1 in the delay slot;
// then the exit.
PSX_EXPORT uint32_t func_80194000(psx_cpu_context *ctx) {
    uint32_t entry = ctx->next_pc;
    if (entry != 0) {
        ctx->next_pc = 0;
        if (entry != kOwn) {
            ctx->next_pc = entry;
            psx_flush_inline();
            return psx_native_bad_entry_inline(ctx, kOwn, entry);
        }
    }
    psx_log_call_entry_inline(kOwn);
    psx_flush_inline();
    if (uint32_t bail = psx_slice_block_inline(ctx, kOwn, 4)) return bail;
    psx_flush_inline();
    psx_icache_fetch_inline(ctx, kOwn);

    uint32_t address = ctx->gpr[4];
    psx_flush_inline();
    ctx->gpr[2] = psx_cyc_load_word_inline(ctx, address, 2, 1u << 4);
    psx_pgxp_load_inline(ctx, 0x8C820000, address, ctx->gpr[2]);

    psx_cyc_step_inline(ctx, (1u << 4) | (1u << 2));
    address = ctx->gpr[4] + 4;
    *g_psx_last_store_pc_p = kOwn + 4;
    psx_flush_inline();
    ctx->write_word(address, ctx->gpr[2]);
    psx_pgxp_store_inline(ctx, 0xAC820004, address, ctx->gpr[2]);

    psx_cyc_step_inline(ctx, 1u << 31);
    uint32_t target = ctx->gpr[31];

    psx_cyc_step_inline(ctx, 1u << 2);
    uint32_t old = ctx->gpr[2];
    ctx->gpr[2] = old + 1;
    psx_pgxp_alu_inline(ctx, 0x24420001, ctx->gpr[2], old, 1);

    psx_flush_inline();
    uint32_t result = psx_check_interrupts_at_inline(ctx, target);
    ctx->next_pc = target;
    return result;
}

// MULT a0, a1 and the latency query, which comes without a flush: the step's cycle stays pending in the
// module, where only overlay_flush_cycles can collect it.
PSX_EXPORT uint32_t func_80194040(psx_cpu_context *ctx) {
    psx_cyc_step_inline(ctx, (1u << 4) | (1u << 5));
    int64_t product = int64_t(int32_t(ctx->gpr[4])) * int64_t(int32_t(ctx->gpr[5]));
    ctx->hi = uint32_t(uint64_t(product) >> 32);
    ctx->lo = uint32_t(product);
    return psx_mult_latency_s_inline(ctx->gpr[4]);
}
