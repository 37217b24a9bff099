// The instruction step with a mask known only at run time, called by translated code that does not
// expand its steps in place and by runs of steps that must be taken one by one.
#include "psx_layer.h"

void psx_cyc_step(psx_cpu_context *ctx, uint32_t mask) {
    psx_cyc_step_inline(ctx, mask);
}
