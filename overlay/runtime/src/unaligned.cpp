// Out-of-line forms of the unaligned load and store helpers; the merges live with their inline forms.
#include "psx_layer.h"

uint32_t psx_lwl(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt, uint32_t base_mask) {
    return psx_lwl_inline(ctx, addr, old, rt, base_mask);
}

uint32_t psx_lwr(psx_cpu_context *ctx, uint32_t addr, uint32_t old, uint32_t rt, uint32_t base_mask) {
    return psx_lwr_inline(ctx, addr, old, rt, base_mask);
}

void psx_swl(psx_cpu_context *ctx, uint32_t addr, uint32_t value) {
    psx_swl_inline(ctx, addr, value);
}

void psx_swr(psx_cpu_context *ctx, uint32_t addr, uint32_t value) {
    psx_swr_inline(ctx, addr, value);
}
