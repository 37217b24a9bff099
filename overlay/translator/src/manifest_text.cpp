// A pass over a manifest's text ahead of the TOML parser, which mishandles some input (undefined behaviour
// where its own checks fail): its whitespace test reaches an unreachable branch for many characters beyond
// ASCII wherever it looks for whitespace (outside strings and comments, where TOML allows none of them,
// after a backslash in a multi-line basic string and after a line-ending backslash), a table header must
// begin with a key, a '}' in an array is taken for a value, its date and time readers trust a first scan
// that lets malformed ones through, and it recurses once per part of a dotted key or table header, so that
// tens of thousands of parts overflow the stack. So UTF-8 is checked, characters beyond ASCII pass only in
// strings and comments, headers and brackets are checked, and dates and times, which no manifest holds, and
// keys of more parts than any manifest needs are refused, each at its position. Other valid TOML is refused
// only in one rare form: such a character right after a line-ending backslash.
#include "manifest_text.h"

#include "psx_translator/manifest.h"

#include <cstdint>

namespace psx::translator {
namespace {

// A manifest's keys and table headers have one part each (name, [[dispatch]]); nested inline tables and
// arrays are held to a depth of their own by the parser.
constexpr unsigned kKeyPartLimit = 8;

// One decoded character: its value and how many bytes it took (0 for a malformed sequence).
struct CodePoint {
    uint32_t value = 0;
    size_t length = 0;
};

CodePoint decode(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return at + i < text.size() ? uint8_t(text[at + i]) : uint8_t(0); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return {};
    uint32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        value = value << 6 | (byte(i) & 0x3F);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

// Where a character stands. In the last three the parser tests it for whitespace or looks it up as an escape.
enum class Place {
    Outside,
    Header, // after a table header's '[' (or "[["), before its name
    Comment,
    Basic,
    Literal,
    MultiBasic,
    MultiLiteral,
    Escape,
    MultiEscape,
    LineEnd
};

class TextCheck {
  public:
    TextCheck(std::string_view text, const std::string &path) : text_(text), path_(path) {}

    void run() {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3; // a byte-order mark, which the parser skips
        while (at_ < text_.size()) {
            const CodePoint c = decode(text_, at_);
            if (c.length == 0) fail("the manifest is not UTF-8 text");
            if (c.value >= 0x80 && !allows_non_ascii())
                fail("this character may stand only in a string or a comment");
            step(c.value);
            at_ += c.length;
            if (c.value == '\n') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
        }
    }

  private:
    bool allows_non_ascii() const {
        return place_ == Place::Comment || place_ == Place::Basic || place_ == Place::Literal ||
               place_ == Place::MultiBasic || place_ == Place::MultiLiteral;
    }
    bool ahead(std::string_view what) const { return text_.substr(at_).starts_with(what); }
    // Skips a closing delimiter of three quotes with up to two more of the string's own before it.
    void close_multi_line(char quote) {
        size_t run = 0;
        while (at_ + run < text_.size() && text_[at_ + run] == quote)
            ++run;
        skip(run - 1);
        place_ = Place::Outside;
    }

    void step(uint32_t c) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        switch (place_) {
        case Place::Outside:
            outside(c);
            break;
        case Place::Header:
            if (c == ' ' || c == '\t' || c == ']') break;
            if (!starts_key(c)) fail("a table header begins with a key");
            place_ = Place::Outside;
            outside(c);
            break;
        case Place::Comment:
            if (c == '\n') {
                place_ = Place::Outside;
                outside(c);
            }
            break;
        case Place::Basic:
        case Place::Literal:
            if (c == '\n' || c == (place_ == Place::Basic ? '"' : '\'')) place_ = Place::Outside;
            if (c == '\\' && place_ == Place::Basic) place_ = Place::Escape;
            break;
        case Place::Escape:
            place_ = Place::Basic;
            break;
        case Place::MultiBasic:
            if (c == '\\') place_ = Place::MultiEscape;
            if (c == '"' && ahead("\"\"\"")) close_multi_line('"');
            break;
        case Place::MultiEscape: // an escaped character, or the blanks of a line-ending backslash
            place_ = blank ? Place::LineEnd : Place::MultiBasic;
            break;
        case Place::LineEnd: // blanks up to the string's next character, which is the string's own again
            if (blank) break;
            place_ = Place::MultiBasic;
            step(c);
            break;
        case Place::MultiLiteral:
            if (c == '\'' && ahead("\'\'\'")) close_multi_line('\'');
            break;
        }
    }
    // Outside strings and comments. A quote opens a string only where a token begins: inside a number,
    // date or word the parser reads on past it up to the next whitespace, comma or closing bracket. A '['
    // at a line's start opens a table header, one where a value begins an array.
    void outside(uint32_t c) {
        const bool starts = boundary_; // c begins a token
        if (expect_key_)
            key_character(c);
        else
            key_parts_ = 0;
        if (starts && in_value_ && ((c >= '0' && c <= '9') || c == '+' || c == '-') && date_or_time())
            fail("a manifest holds no dates or times");
        boundary_ = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || (c == '.' && expect_key_);
        switch (c) {
        case '#':
            place_ = Place::Comment;
            break;
        case '"':
            if (starts) open(ahead("\"\"\"") ? Place::MultiBasic : Place::Basic);
            break;
        case '\'':
            if (starts) open(ahead("\'\'\'") ? Place::MultiLiteral : Place::Literal);
            break;
        case '=':
            boundary_ = expect_key_;
            if (expect_key_) in_value_ = true;
            expect_key_ = false;
            break;
        case ',':
            expect_key_ = !open_.empty() && open_.back() == '{';
            break;
        case '\n':
            if (open_.empty()) in_value_ = false, expect_key_ = true;
            key_parts_ = 0;
            break;
        case '[':
        case '{':
            if (c == '[' && line_start_ && !in_value_) {
                place_ = Place::Header;
                if (ahead("[[")) skip(1); // an array of tables
                boundary_ = true;
            } else if (in_value_ && starts) {
                open_.push_back(char(c));
                expect_key_ = c == '{';
                boundary_ = true;
            }
            break;
        case ']':
        case '}':
            if (in_value_ && !open_.empty()) close(char(c));
            break;
        }
        if (c != ' ' && c != '\t') line_start_ = c == '\n' && !in_value_;
    }
    // Counts the parts of the key being read, which begins at its first character that is no blank (a
    // table header at its bracket) and ends where a value begins or the line ends.
    void key_character(uint32_t c) {
        if (c == ' ' || c == '\t') return;
        if (key_parts_ == 0) {
            key_parts_ = 1;
            key_line_ = line_;
            key_column_ = column_;
        } else if (c == '.' && ++key_parts_ > kKeyPartLimit) {
            fail_at(key_line_, key_column_,
                    "a key or table name of more than " + std::to_string(kKeyPartLimit) +
                        " dotted parts, far more than any manifest needs");
        }
    }
    // A value that starts like a number and holds a ':' or a '-' that is not an exponent's sign: the
    // parser takes it for a date or time, and its date and time readers trust what its first scan saw.
    bool date_or_time() const {
        constexpr std::string_view kEnds = " \t\r\n\v\f]},#"; // what ends a value
        for (size_t i = at_ + 1; i < text_.size() && kEnds.find(text_[i]) == std::string_view::npos; ++i)
            if (text_[i] == ':' || (text_[i] == '-' && text_[i - 1] != 'e' && text_[i - 1] != 'E'))
                return true;
        return false;
    }
    void close(char bracket) {
        if ((open_.back() == '[') != (bracket == ']'))
            fail(std::string("'") + bracket + "' closes no " + (bracket == ']' ? "array" : "inline table"));
        open_.pop_back();
    }
    static bool starts_key(uint32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '"' || c == '\'';
    }
    void open(Place place) {
        place_ = place;
        if (place == Place::MultiBasic || place == Place::MultiLiteral)
            skip(2); // the opening quote's partners
    }
    void skip(size_t ascii) { // characters after the current one that the current one's meaning takes
        at_ += ascii;
        column_ += unsigned(ascii);
    }
    [[noreturn]] void fail(const std::string &what) const { fail_at(line_, column_, what); }
    [[noreturn]] void fail_at(unsigned line, unsigned column, const std::string &what) const {
        throw ManifestError(path_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
    }

    std::string_view text_;
    const std::string &path_;
    size_t at_ = 0;
    unsigned line_ = 1, column_ = 1;
    Place place_ = Place::Outside;
    bool line_start_ = true, in_value_ = false;
    bool expect_key_ = true; // a key comes next: at a line's start, in a header, in an inline table
    bool boundary_ = true;   // the last character outside strings and comments ended a token
    std::string open_;       // the brackets of arrays and inline tables open in the current value
    unsigned key_parts_ = 0; // of the key being read; 0 before its first character
    unsigned key_line_ = 0, key_column_ = 0;
};

} // namespace

void check_manifest_text(std::string_view text, const std::string &path) {
    TextCheck(text, path).run();
}

} // namespace psx::translator
