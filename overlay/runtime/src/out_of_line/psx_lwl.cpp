// The LWL helper, for translated code that calls the unaligned helpers; the merge lives with its inline form.
#include "psx_layer.h"

uint32_t psx_lwl(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt, uint32_t base_mask) {
    return psx_lwl_inline(ctx, addr, old, rt, base_mask);
}
