// The ALU hook stub: the same hook test as at every site of translated code, then a jump to the entry
// with the caller's arguments.
#include "psx_layer.h"

void psx_pgxp_alu(psx_cpu_context *ctx, uint32_t word, uint32_t result, uint32_t op1, uint32_t op2) {
    psx_pgxp_alu_inline(ctx, word, result, op1, op2);
}
