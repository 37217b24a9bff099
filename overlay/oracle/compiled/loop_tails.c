// Loops that GCC closes with an unconditional branch at the end of their function, built at -Os with
// the functions kept in source order (-fno-toplevel-reorder), so that the last one in the source is
// the last one in .text.
//
// Shapes: at -Os GCC keeps a loop's exit test at the top and closes the loop with `b`, which is then
// the function's last instruction: total_below ends in `b` and driver follows it directly;
// find_value, the last function of .text, returns from inside its loop (a `jr ra` that a branch jumps
// over) and ends in `b`, followed by the read-only data (the list and the marks).

struct node {
    int value;
    const struct node *next;
};

// A list in .rodata: the nodes and their links are constants of the image.
static const struct node list[6] = {
    {4, &list[1]}, {9, &list[2]}, {-3, &list[3]}, {12, &list[4]}, {7, &list[5]}, {30, 0},
};

static const char marks[] = "  --==> found";

int visited;
int skipped;

__attribute__((noinline)) int total_below(const struct node *n, int limit) {
    int total = 0;
    for (; n; n = n->next)
        if (n->value < limit) total += n->value;
    return total;
}

int find_value(const struct node *n, int key);

int driver(void) {
    visited = 0;
    const int before_seven = find_value(list, 7);
    const int below = total_below(list, 10);
    int i = 0;
    while (marks[i] == ' ' || marks[i] == '-' || marks[i] == '=')
        ++i;
    skipped = i;
    return before_seven * 100 + below * 10 + skipped;
}

// The sum of the values before the first one equal to key (which the list holds), kept in `visited`.
__attribute__((noinline)) int find_value(const struct node *n, int key) {
    for (;;) {
        if (n->value == key) return visited;
        visited += n->value;
        n = n->next;
    }
}
