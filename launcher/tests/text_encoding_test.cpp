// UTF-8 both ways, on 16-bit (Windows) and 32-bit wide characters alike.
#include "core/texts/text_encoding.h"

#include <gtest/gtest.h>

namespace {

// One text in both forms; the name serves as the test's name and in failure messages.
struct Utf8Case {
    const char *name;
    std::wstring text;
    std::string utf8;
};
void PrintTo(const Utf8Case &c, std::ostream *out) {
    *out << c.name;
}

class Utf8RoundTrip : public testing::TestWithParam<Utf8Case> {};

// Each pair is checked in both directions, so an encoder and a decoder that share the same mistake
// cannot pass by agreeing with each other.
TEST_P(Utf8RoundTrip, EncodesAndDecodesBack) {
    EXPECT_EQ(EncodeUtf8(GetParam().text), GetParam().utf8);
    EXPECT_EQ(DecodeUtf8OrBytes(GetParam().utf8), GetParam().text);
}

// The character outside the basic plane is a surrogate pair where wide characters have 16 bits and
// a single one where they have 32, but four UTF-8 bytes in both cases.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8RoundTrip,
                         testing::Values(Utf8Case{"Ascii", L"bios/SCPH1001.BIN", "bios/SCPH1001.BIN"},
                                         Utf8Case{"Latin", L"Jogos L\u00e9o", "Jogos L\xc3\xa9o"},
                                         Utf8Case{"Greek", L"\u03a9", "\xce\xa9"},
                                         Utf8Case{"OutsideTheBasicPlane", L"\U0001F3AE.bin",
                                                  "\xf0\x9f\x8e\xae.bin"},
                                         Utf8Case{"Empty", L"", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct BytesCase {
    const char *name;
    std::string bytes;
};
void PrintTo(const BytesCase &c, std::ostream *out) {
    *out << c.name;
}

class NotUtf8 : public testing::TestWithParam<BytesCase> {};

// One bad sequence makes the whole string fall back to bytes: "a\x80z" gives three characters with
// the values 0x61, 0x80 and 0x7A.
TEST_P(NotUtf8, IsReadOneBytePerCharacter) {
    std::wstring expected;
    // Through unsigned char first: where char is signed, 0xE9 would otherwise be widened as a
    // negative number and not give the character 0xE9.
    for (char byte : GetParam().bytes)
        expected += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    EXPECT_EQ(DecodeUtf8OrBytes(GetParam().bytes), expected);
}

// Besides cut and stray bytes, this covers sequences that look well formed but are forbidden: C0
// AF is a slash in two bytes, ED A0 80 the surrogate D800, and F4 90 80 80 the value 0x110000,
// just past the last code point.
INSTANTIATE_TEST_SUITE_P(Bytes, NotUtf8,
                         testing::Values(BytesCase{"Latin1", "bios/L\xe9o.bin"}, BytesCase{"Cut", "L\xc3"},
                                         BytesCase{"Overlong", "\xc0\xaf"},
                                         BytesCase{"Surrogate", "\xed\xa0\x80"},
                                         BytesCase{"AboveUnicode", "\xf4\x90\x80\x80"},
                                         BytesCase{"LoneContinuation", "a\x80z"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EncodeUtf8, UnpairedSurrogateBecomesTheReplacementCharacter) {
    // The lone half becomes EF BF BD, which is U+FFFD, and the x after it must survive rather than
    // be taken for the missing half.
    EXPECT_EQ(EncodeUtf8(std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x"), "\xef\xbf\xbdx");
}

} // namespace
