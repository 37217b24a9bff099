// The interrupt check, called by translated code that does not expand it in place.
#include "psx_layer.h"

uint32_t psx_check_interrupts_at(psx_cpu_context *ctx, uint32_t pc) {
    return psx_check_interrupts_at_inline(ctx, pc);
}
