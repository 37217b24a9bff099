// A module source that exports a layer-style name besides its translated function: the module's export
// check must reject the build.
#include "psx_layer.h"

PSX_EXPORT uint32_t func_80194000(psx_cpu_context *ctx) {
    return ctx->next_pc;
}

PSX_EXPORT uint32_t psx_leaked_helper(void) {
    return 0;
}
