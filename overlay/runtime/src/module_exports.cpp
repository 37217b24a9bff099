// The module's globals with their load-time values, and the three exports that touch them. The DLL entry
// point runs none of this: every global starts from its static initial value.
#include "psx_layer.h"

#include <string.h>

extern "C" {
uint32_t s_pending_cycles = 0;
psx_overlay_callbacks g_cbs = {};
uint64_t s_bail_dummy = 0;
uint64_t s_ctr_dummy0 = 0;
uint64_t s_ctr_dummy1 = 0;
uint32_t s_last_store_pc_local = 0;
uint64_t *g_psx_call_bail_p = &s_bail_dummy;
uint64_t *g_psx_bail_first_p = &s_ctr_dummy0;
uint64_t *g_psx_bail_resolved_p = &s_ctr_dummy1;
uint32_t *g_psx_last_store_pc_p = &s_last_store_pc_local;
}

uint32_t overlay_abi(void) {
    return PSX_OVERLAY_ABI_VERSION;
}

// The host may release its table once this returns: it is copied whole. The bail cells only ever move to
// a host cell, never back to the dummies; the last-store cell follows the table on every call.
void overlay_init(const psx_overlay_callbacks *table) {
    memcpy(&g_cbs, table, sizeof g_cbs);
    if (g_cbs.call_bail) g_psx_call_bail_p = g_cbs.call_bail;
    if (g_cbs.bail_first) g_psx_bail_first_p = g_cbs.bail_first;
    if (g_cbs.bail_resolved) g_psx_bail_resolved_p = g_cbs.bail_resolved;
    g_psx_last_store_pc_p = g_cbs.last_store_pc ? g_cbs.last_store_pc : &s_last_store_pc_local;
}

void overlay_flush_cycles(void) {
    psx_flush_inline();
}
