// The module DLL's entry point. The layer needs no start-up code of the C runtime: its globals are all
// statically initialised and it owns nothing to release, so attach and detach only report success.
#include "psx_layer.h"

extern "C" PSX_HIDDEN int psx_dll_entry(void *instance, unsigned long reason, void *reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
