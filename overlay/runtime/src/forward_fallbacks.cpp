// What a plain forwarder returns when its slot is null: a value computed from the caller's arguments.
#include "psx_layer_stubs.h"

#define PSX_DEFINE_FALLBACK(name, expr)                                                                      \
    uint32_t psx_forward_fallback_##name(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {                   \
        (void)a, (void)b, (void)c, (void)d;                                                                  \
        return expr;                                                                                         \
    }
PSX_FORWARD_FALLBACKS(PSX_DEFINE_FALLBACK)
#undef PSX_DEFINE_FALLBACK
