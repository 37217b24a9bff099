/* The ABI header as a game runtime written in C compiles it: C11, with every extension an error.
 * Building this file is the check. */
#include "psx_overlay_abi.h"

static uint32_t check_interrupts(psx_cpu_context *ctx) {
    return ctx->next_pc;
}

/* A host's least table: the one slot that every module may call without a test. */
void psx_abi_c_fill(psx_overlay_callbacks *table);
void psx_abi_c_fill(psx_overlay_callbacks *table) {
    table->check_interrupts = check_interrupts;
}
