// The LWR helper, for translated code that calls the unaligned helpers; the merge lives with its inline form.
#include "psx_layer.h"

uint32_t psx_lwr(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt, uint32_t base_mask) {
    return psx_lwr_inline(ctx, addr, old, rt, base_mask);
}
