// Stands for the game runtime as a DLL that a module could import from.
#include <cstdint>

extern "C" __declspec(dllexport) uint32_t test_runtime_ticks(void) {
    return 1;
}
