// The SWL helper, for translated code that calls the unaligned helpers; the merge lives with its inline form.
#include "psx_layer.h"

void psx_swl(psx_cpu_context *ctx, uint32_t addr, uint32_t value) {
    psx_swl_inline(ctx, addr, value);
}
