// Linked lists and matrices whose data lives in RAM outside the image, built at -O2.
//
// Shapes: the list nodes come from a pool in .bss and are linked, sorted and reversed there;
// multiply reads two matrices from .data and writes the product to .bss; driver keeps a row buffer on
// its stack and hands its address to row_sums, so the stack holds data that a callee writes. average
// divides by a constant with DIV (GCC's costs for the R3000 favour it over a multiply by the inverse);
// -mno-check-zero-division keeps the divisor test and its BREAK out.

struct node {
    int value;
    struct node *next;
};

static struct node pool[24];
static int pool_used;

static struct node *new_node(int value) {
    struct node *n = &pool[pool_used++];
    n->value = value;
    n->next = 0;
    return n;
}

// Inserts in ascending order.
__attribute__((noinline)) struct node *insert_sorted(struct node *head, int value) {
    struct node *n = new_node(value);
    if (!head || value < head->value) {
        n->next = head;
        return n;
    }
    struct node *at = head;
    while (at->next && at->next->value <= value)
        at = at->next;
    n->next = at->next;
    at->next = n;
    return head;
}

__attribute__((noinline)) struct node *reverse(struct node *head) {
    struct node *previous = 0;
    while (head) {
        struct node *next = head->next;
        head->next = previous;
        previous = head;
        head = next;
    }
    return previous;
}

#define N 5
int left[N][N] = {
    {1, 2, 3, 4, 5}, {-1, 0, 1, 0, -1}, {7, 7, 7, 7, 7}, {2, -3, 5, -7, 11}, {100, 50, 25, 12, 6},
};
int right[N][N] = {
    {3, 1, 4, 1, 5}, {9, 2, 6, 5, 3}, {5, 8, 9, 7, 9}, {3, 2, 3, 8, 4}, {6, 2, 6, 4, 3},
};
int product[N][N];

__attribute__((noinline)) void multiply(int out[N][N], const int a[N][N], const int b[N][N]) {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            int sum = 0;
            for (int k = 0; k < N; ++k)
                sum += a[i][k] * b[k][j];
            out[i][j] = sum;
        }
}

__attribute__((noinline)) void row_sums(int *sums, const int m[N][N]) {
    for (int i = 0; i < N; ++i) {
        sums[i] = 0;
        for (int j = 0; j < N; ++j)
            sums[i] += m[i][j];
    }
}

__attribute__((noinline)) int average(const int *values, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += values[i];
    return sum / N;
}

int list_values[24];
int list_length;

int driver(void) {
    static const int inputs[] = {17, -4, 33, 8, 8, 0, -19, 250, 41, 3, 12, -7};
    struct node *head = 0;
    for (unsigned i = 0; i < sizeof inputs / sizeof inputs[0]; ++i)
        head = insert_sorted(head, inputs[i]);
    head = reverse(head);
    list_length = 0;
    for (struct node *n = head; n; n = n->next)
        list_values[list_length++] = n->value;

    multiply(product, left, right);
    int sums[N];
    row_sums(sums, product);
    return average(sums, N) + list_values[0];
}
