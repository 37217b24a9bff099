// Calls through function pointers, built at -O2.
//
// Shapes: apply_all calls each entry of a table of function pointers in .rodata through JALR; sort
// takes its comparison as an argument and calls it through JALR inside its loops; the counter's
// handler is a pointer in .data, called through JALR. Every call through a pointer is followed by
// work on its result, so none of them becomes a jump in tail position.

typedef int (*transform)(int);

__attribute__((noinline)) static int twice(int x) {
    return x + x;
}
__attribute__((noinline)) static int plus_seven(int x) {
    return x + 7;
}
__attribute__((noinline)) static int square(int x) {
    return x * x;
}
__attribute__((noinline)) static int negate(int x) {
    return -x;
}

static const transform transforms[] = {twice, plus_seven, square, negate, plus_seven};

__attribute__((noinline)) int apply_all(int x) {
    int results = 0;
    for (unsigned i = 0; i < sizeof transforms / sizeof transforms[0]; ++i) {
        x = transforms[i](x);
        results = results * 3 + x;
    }
    return results;
}

__attribute__((noinline)) static int ascending(int a, int b) {
    return a - b;
}
__attribute__((noinline)) static int descending(int a, int b) {
    return b - a;
}

// Insertion sort of n values by the comparison.
__attribute__((noinline)) void sort(int *values, int n, int (*compare)(int, int)) {
    for (int i = 1; i < n; ++i) {
        const int v = values[i];
        int j = i;
        while (j > 0 && compare(values[j - 1], v) > 0) {
            values[j] = values[j - 1];
            --j;
        }
        values[j] = v;
    }
}

struct counter {
    int count;
    int (*on_step)(int);
};

struct counter counter = {0, plus_seven};
int values[9] = {5, -3, 17, 0, 42, -8, 9, 9, 1};

int driver(void) {
    int checksum = apply_all(3);
    sort(values, 9, ascending);
    checksum += values[0] * 1000 + values[8];
    sort(values, 9, descending);
    checksum += values[0] * 100 + values[8];
    for (int i = 0; i < 5; ++i)
        counter.count = counter.on_step(counter.count) + 1;
    counter.on_step = twice;
    counter.count = counter.on_step(counter.count) + 1;
    return checksum + counter.count;
}
