// A module source that reaches the game runtime through an import instead of the host table: the module's
// export check must reject the build.
#include "psx_layer.h"

extern "C" __declspec(dllimport) uint32_t test_runtime_ticks(void);

PSX_EXPORT uint32_t func_80194000(psx_cpu_context *ctx) {
    return ctx->next_pc + test_runtime_ticks();
}
