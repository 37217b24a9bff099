// The build identity of one module, fixed when the module is built (PSX_OVERLAY_PAIR_ID comes from the
// build); compiled once per module, while the rest of the layer is shared.
#include "psx_layer.h"

#ifndef PSX_OVERLAY_PAIR_ID
#error "PSX_OVERLAY_PAIR_ID must be given by the build"
#endif

uint64_t overlay_pair_id(void) {
    return PSX_OVERLAY_PAIR_ID;
}
