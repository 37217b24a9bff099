// A bytecode interpreter for a small stack machine, built at -O2 and at -Os.
//
// Shapes: run holds the switch on the opcode inside its fetch loop; its cases are dense (0 to 13), so
// GCC compiles it to a jump table in .rodata, read by a word load and taken by a register jump. GCC
// builds the table's base once, at the function's entry outside the loop; each case closes with `b`
// back into the loop, and at -O2 GCC lays them all out after the function's `jr ra` (at -Os before
// it, with the `jr ra` last). driver runs two programs, each a counted loop, and keeps their results
// in .data and .bss.

enum opcode {
    op_push, // push the next byte, sign-extended
    op_add,
    op_sub,
    op_mul,
    op_dup,
    op_swap,
    op_drop,
    op_jump_if_nonzero, // pop; when nonzero, go back by the next byte
    op_decrement,
    op_store, // pop into the register named by the next byte
    op_load,  // push the register named by the next byte
    op_xor,
    op_shift_left, // pop the count, then shift what is on top
    op_halt,
};

// Registers of the machine and its stack: .bss, outside the image.
static int registers[8];
static int stack[32];
// How many instructions each run executed: .data.
int executed[2] = {-1, -1};

static int run(const signed char *code) {
    int depth = 0;
    int pc = 0;
    int count = 0;
    for (;;) {
        const int op = code[pc++];
        ++count;
        switch (op) {
        case op_push:
            stack[depth++] = code[pc++];
            break;
        case op_add:
            --depth;
            stack[depth - 1] += stack[depth];
            break;
        case op_sub:
            --depth;
            stack[depth - 1] -= stack[depth];
            break;
        case op_mul:
            --depth;
            stack[depth - 1] *= stack[depth];
            break;
        case op_dup:
            stack[depth] = stack[depth - 1];
            ++depth;
            break;
        case op_swap: {
            const int top = stack[depth - 1];
            stack[depth - 1] = stack[depth - 2];
            stack[depth - 2] = top;
            break;
        }
        case op_drop:
            --depth;
            break;
        case op_jump_if_nonzero: {
            const int back = code[pc++];
            if (stack[--depth] != 0) pc -= back;
            break;
        }
        case op_decrement:
            stack[depth - 1] -= 1;
            break;
        case op_store:
            registers[code[pc++] & 7] = stack[--depth];
            break;
        case op_load:
            stack[depth++] = registers[code[pc++] & 7];
            break;
        case op_xor:
            --depth;
            stack[depth - 1] ^= stack[depth];
            break;
        case op_shift_left:
            --depth;
            stack[depth - 1] <<= stack[depth] & 31;
            break;
        case op_halt:
            return count;
        default:
            return -count;
        }
    }
}

// The bytecode is laid out by hand, a few steps of its program on each line.
// clang-format off

// r0 = 1; for (r1 = 12; r1 != 0; --r1) r0 = r0 * 3 ^ r1; result in r0.
static const signed char powers[] = {
    op_push, 1, op_store, 0, op_push, 12, op_store, 1,
    // loop: 8
    op_load, 0, op_push, 3, op_mul, op_load, 1, op_xor, op_store, 0,
    op_load, 1, op_decrement, op_dup, op_store, 1, op_jump_if_nonzero, 18,
    op_halt,
};

// r2 = 0; for (r3 = 20; r3 != 0; --r3) r2 += (r3 << (r3 & 7)) - r3; then swap and drop a pair.
static const signed char shifts[] = {
    op_push, 0, op_store, 2, op_push, 20, op_store, 3,
    // loop: 8
    op_load, 3, op_dup, op_push, 7, op_push, -1, op_mul, op_sub, op_dup, op_drop,
    op_swap, op_drop, op_load, 3, op_shift_left, op_load, 3, op_sub, op_load, 2, op_add, op_store, 2,
    op_load, 3, op_decrement, op_dup, op_store, 3, op_jump_if_nonzero, 32,
    op_push, 5, op_push, 9, op_swap, op_sub, op_store, 4,
    op_halt,
};
// clang-format on

int driver(void) {
    executed[0] = run(powers);
    executed[1] = run(shifts);
    return registers[0] + registers[2] + registers[4];
}
