// A table-driven state machine that splits a constant text into tokens, built at -O2.
//
// Shapes: tokenize runs one loop over the text; the next state comes from a constant table in .rodata
// indexed by the state and the character's class (itself read from a table in .rodata), and the
// switch on the state that a token leaves is dense, so GCC compiles it to a jump table. GCC builds the
// jump table's base at the function's entry (its `addiu` in a delay slot there), far before the
// register jump, and reaches the bound test from two places. The counts per token kind go to .bss, the
// longest token and the sum of the numbers to .data.

enum char_class { blank, digit, letter, quote, hash, newline, other, classes };
enum state { between, in_number, in_word, in_string, in_comment, in_error, states };

// The class of each 7-bit character; the rest are blanks.
static const unsigned char class_of[128] = {
    ['\n'] = newline, ['"'] = quote,  ['#'] = hash,   ['0'] = digit,  ['1'] = digit,  ['2'] = digit,
    ['3'] = digit,    ['4'] = digit,  ['5'] = digit,  ['6'] = digit,  ['7'] = digit,  ['8'] = digit,
    ['9'] = digit,    ['a'] = letter, ['b'] = letter, ['c'] = letter, ['d'] = letter, ['e'] = letter,
    ['f'] = letter,   ['g'] = letter, ['h'] = letter, ['i'] = letter, ['k'] = letter, ['l'] = letter,
    ['m'] = letter,   ['n'] = letter, ['o'] = letter, ['p'] = letter, ['r'] = letter, ['s'] = letter,
    ['t'] = letter,   ['u'] = letter, ['v'] = letter, ['w'] = letter, ['y'] = letter, ['_'] = letter,
    ['!'] = other,    [';'] = other,  ['='] = other,  ['.'] = other,
};

// The state after a character of each class.
static const unsigned char next_state[states][classes] = {
    [between] = {between, in_number, in_word, in_string, in_comment, between, in_error},
    [in_number] = {between, in_number, in_error, in_string, in_comment, between, in_error},
    [in_word] = {between, in_word, in_word, in_string, in_comment, between, in_error},
    [in_string] = {in_string, in_string, in_string, between, in_string, in_error, in_string},
    [in_comment] = {in_comment, in_comment, in_comment, in_comment, in_comment, between, in_comment},
    [in_error] = {between, in_error, in_error, in_error, in_error, between, in_error},
};

static const char text[] = "count = 42 # the answer\n"
                           "name \"hollow moor\" 7 steps\n"
                           "9lives ! broken # last\n"
                           "\"unterminated\n"
                           "tail_word 1234567;";

unsigned numbers, words, strings, comments, errors;
int longest_token = -1;
unsigned number_sum = 0x1000;
unsigned checksum;

__attribute__((noinline)) int tokenize(const char *s) {
    enum state state = between;
    int length = 0;
    unsigned value = 0;
    int transitions = 0;
    for (int i = 0;; ++i) {
        const int c = s[i];
        const enum char_class cls = c == 0 ? newline : (enum char_class)class_of[c & 127];
        const enum state next = (enum state)next_state[state][cls];
        if (next != state) {
            ++transitions;
            // What the token that ends here leaves behind.
            switch (state) {
            case between:
                break;
            case in_number:
                number_sum += value;
                ++numbers;
                break;
            case in_word:
                words += length;
                break;
            case in_string:
                strings = strings * 3 + length;
                break;
            case in_comment:
                comments ^= (unsigned)length << 4;
                break;
            case in_error:
                errors += 1 + (length > 4);
                break;
            case states:
                return -1;
            }
            if (length > longest_token) longest_token = length;
            length = 0;
            value = 0;
        }
        ++length;
        value = value * 10 + (unsigned)(c - '0');
        checksum = checksum * 31 + (unsigned)next;
        state = next;
        if (c == 0) return transitions;
    }
}

int driver(void) {
    const int transitions = tokenize(text);
    return transitions * 1000 + (int)(numbers + words * 10);
}
