// A switch inside a case of another, built at -O2.
//
// Shapes: pick bounds its second argument before the outer switch and keeps that bound's flag for the inner
// one; GCC lays the outer cases out after the outer register jump and before the function's `jr ra` (the
// default's return lies after them), so the inner switch, in the outer case 0, is reached only through the
// outer switch's table. Each switch reads its own table in .rodata.

volatile int state;

__attribute__((noinline)) int pick(unsigned outer, unsigned inner) {
    if (inner >= 6) return -1;
    switch (outer) {
    case 0:
        switch (inner) {
        case 0:
            return 11;
        case 1:
            state = 3;
            return 12;
        case 2:
            return state + 13;
        case 3:
            return state * 5 + 14;
        case 4:
            state = 9;
            return 15;
        case 5:
            return state - 16;
        }
        break;
    case 1:
        return 21;
    case 2:
        state++;
        return 22;
    case 3:
        return state - 23;
    case 4:
        state = 7;
        break;
    case 5:
        return 25 + (int)inner;
    case 6:
        state = 2;
        return 26;
    }
    return 0;
}

// .bss: one result per pair, read back by the oracle with the rest of the data area.
int results[8][7];

int driver(void) {
    int total = 0;
    for (unsigned outer = 0; outer < 8; ++outer)
        for (unsigned inner = 0; inner < 7; ++inner) {
            results[outer][inner] = pick(outer, inner);
            total += results[outer][inner];
        }
    return total;
}
