// The step's commit of a pending load, out of line in every form of the step: few steps find a load
// pending.
#include "psx_layer.h"

void psx_step_commit_load(psx_cpu_context *ctx) {
    const uint8_t reg = ctx->pending_load_reg;
    ctx->delay_credit[reg] = ctx->pending_load_credit;
    ctx->last_load_reg = reg;
    ctx->credit_slot |= reg & 31;
    ctx->pending_load_reg = PSX_NO_PENDING_LOAD;
}
