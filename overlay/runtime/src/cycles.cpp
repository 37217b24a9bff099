// Out-of-line forms of the instruction step and the general charging helpers.
#include "psx_layer_stubs.h"

void psx_cyc_step(psx_cpu_context *ctx, uint32_t mask) {
    psx_cyc_step_inline(ctx, mask);
}

void psx_step_commit_load(psx_cpu_context *ctx) {
    const uint8_t reg = ctx->pending_load_reg;
    ctx->delay_credit[reg] = ctx->pending_load_credit;
    ctx->last_load_reg = reg;
    ctx->credit_slot |= reg & 31;
    ctx->pending_load_reg = PSX_NO_PENDING_LOAD;
}

void psx_cpu_charge(uint32_t cycles) {
    psx_charge_inline(cycles);
}

void psx_advance_cycles(uint32_t cycles) {
    psx_charge_inline(cycles);
}
