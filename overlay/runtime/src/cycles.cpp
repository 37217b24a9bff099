// The general charging helpers, which no module code calls.
#include "psx_layer_stubs.h"

void psx_cpu_charge(uint32_t cycles) {
    psx_charge_inline(cycles);
}

void psx_advance_cycles(uint32_t cycles) {
    psx_charge_inline(cycles);
}
