// The PGXP stubs that translated code does not call: the same hook test as at every site of translated
// code, then a jump to the entry with the caller's arguments. psx_pgxp_alu stands in out_of_line/.
#include "psx_layer_stubs.h"

void psx_pgxp_load(psx_cpu_context *ctx, uint32_t word, uint32_t addr, uint32_t value) {
    psx_pgxp_load_inline(ctx, word, addr, value);
}

void psx_pgxp_store(psx_cpu_context *ctx, uint32_t word, uint32_t addr, uint32_t value) {
    psx_pgxp_store_inline(ctx, word, addr, value);
}

void psx_pgxp_muldiv(psx_cpu_context *ctx, uint32_t word, uint32_t hi, uint32_t lo, uint32_t rs,
                     uint32_t rt) {
    psx_pgxp_muldiv_inline(ctx, word, hi, lo, rs, rt);
}

void psx_pgxp_cop2(psx_cpu_context *ctx, uint32_t word, uint32_t value, uint32_t zero) {
    psx_pgxp_hook<&psx_pgxp_ops::cop2>(ctx, word, value, zero);
}
