// The timed word load, called by translated code that does not expand it in place.
#include "psx_layer.h"

uint32_t psx_cyc_load_word(psx_cpu_context *ctx, uint32_t addr, uint32_t rt, uint32_t base_mask) {
    return psx_cyc_load_word_inline(ctx, addr, rt, base_mask);
}
