// Switches whose cases return, built at -O2.
//
// Shapes: score and shape_of each hold a dense switch that GCC compiles to a jump table in .rodata; every
// case returns on its own, so the function has a `jr ra` in each case, and the cases lie between the
// register jump and the function's end. The cases compute different things, so GCC cannot turn the
// switch into a table of values; those that call mix do it in tail position, a `j` to another
// function. score bounds a copy of the case number (`sltiu` on a0, `sll` of v1 after `move v1,a0`).

int calls;

__attribute__((noinline)) static int mix(int x, int y) {
    ++calls;
    return (x << 3) ^ (y + 0x1234);
}

__attribute__((noinline)) int score(int kind, int x) {
    switch (kind) {
    case 0:
        return x + 3;
    case 1:
        return x * 5;
    case 2:
        return x ^ 0x55;
    case 3:
        return mix(x, kind);
    case 4:
        return -x;
    case 5:
        return x << 2;
    case 6:
        return x - 700;
    case 7:
        return mix(x, x);
    default:
        return 0x7777;
    }
}

struct shape {
    int kind;
    int a;
    int b;
};

__attribute__((noinline)) int shape_of(const struct shape *s) {
    switch (s->kind) {
    case 1:
        return s->a * s->a;
    case 2:
        return s->a * s->b;
    case 3:
        return (s->a * s->b) >> 1;
    case 4:
        return 2 * (s->a + s->b);
    case 5:
        return s->a - s->b;
    case 6:
        return mix(s->a, s->b);
    }
    return -1;
}

// .data: read and written by the driver.
struct shape shapes[8] = {{1, 7, 0},  {2, 3, 9}, {3, 5, 5}, {4, -2, 11},
                          {5, 40, 2}, {6, 1, 2}, {9, 4, 4}, {0, 1, 1}};
int scores[10];

int driver(void) {
    int total = 0;
    for (int kind = -1; kind < 9; ++kind) {
        scores[kind + 1] = score(kind, 1000 + kind);
        total += scores[kind + 1];
    }
    for (int i = 0; i < 8; ++i) {
        shapes[i].b = shape_of(&shapes[i]);
        total ^= shapes[i].b;
    }
    return total;
}
