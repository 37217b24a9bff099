// A module that a host must refuse: it answers the ABI version it is built
// with and exports nothing else.
#include <cstdint>

#include "psx_overlay_abi.h"

#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

MODULE_EXPORT std::uint32_t overlay_abi() {
    return BROKEN_MODULE_ABI_VERSION;
}
