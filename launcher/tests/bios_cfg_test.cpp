// The line rule of bios.cfg and the file the setup wizard writes.
#include "core/installation/bios_cfg.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *name;
    std::string content;
    std::wstring path;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's bytes.
void PrintTo(const LineCase &c, std::ostream *out) {
    *out << c.name;
}

class BiosCfgLine : public testing::TestWithParam<LineCase> {};

TEST_P(BiosCfgLine, NamesThePath) {
    EXPECT_EQ(BiosCfgPath(GetParam().content), GetParam().path);
}

// Only the first line counts, and blanks and CRs are dropped from its end until another character
// is met. In `  \tbios/a.bin\t \r \r\n` that removes CR, blank, CR, blank and stops at the tab.
// The byte E9 before `o` is not valid UTF-8, so that name is read as Latin-1, while C3 A9 gives
// the same letter through UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Files, BiosCfgLine,
    testing::Values(LineCase{"TrailingBlankCrLf", "bios/SCPH1001.BIN \r\n", L"bios/SCPH1001.BIN"},
                    LineCase{"OnlyTheFirstLine", "bios/a.bin\nbios/b.bin\n", L"bios/a.bin"},
                    LineCase{"NoLineEnd", "bios\\openbios.bin", L"bios\\openbios.bin"},
                    LineCase{"TabsAndLeadingBlanksStay", "  \tbios/a.bin\t \r \r\n", L"  \tbios/a.bin\t"},
                    LineCase{"InnerCrStays", "bios/a\rb.bin\r\n", L"bios/a\rb.bin"},
                    LineCase{"EmptyLine", " \r\nbios/a.bin", L""}, LineCase{"EmptyFile", "", L""},
                    LineCase{"Utf8Name", "bios/BIOS L\xc3\xa9o \xce\xa9.bin\r\n",
                             L"bios/BIOS L\u00e9o \u03a9.bin"},
                    LineCase{"Latin1Name", "bios/L\xe9o.bin\r\n", L"bios/L\u00e9o.bin"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BiosCfgContent, IsTheValueInUtf8AndCrLf) {
    EXPECT_EQ(BiosCfgContent(L"bios/SCPH1001.BIN"), "bios/SCPH1001.BIN\r\n");
    EXPECT_EQ(BiosCfgContent(L"bios/BIOS L\u00e9o.bin"), "bios/BIOS L\xc3\xa9o.bin\r\n");
}

TEST(BiosCfgContent, ReadsBackAsTheSameName) {
    // The last name lies beyond U+FFFF: two `wchar_t` units on Windows and four bytes in UTF-8, so
    // it covers surrogate pairs in both directions.
    for (const std::wstring value : {L"bios/openbios.bin", L"bios/Jogos L\u00e9o \u00c7\u00e3o.bin",
                                     L"bios/\u0411\u0418\u041e\u0421.rom", L"bios/\U0001F3AE.bin"})
        EXPECT_EQ(BiosCfgPath(BiosCfgContent(value)), value);
}

} // namespace
