// Font dump names and the choice of one dump per texture.
#include <gtest/gtest.h>

#include "core/sharp_font/font_dump.h"

namespace {

// Checks how dump file names are parsed and how a listing of them is reduced to one dump per
// texture. Dump builds a well-formed name of ten fields separated by dashes, leaving the font, the
// identifier and the size open, so a case can vary one of them at a time. The collection tests
// feed such names through CollectFontDumps and compare the surviving file names in order, or pass
// the result on to AnyDumpReady.
std::wstring Dump(std::wstring_view font, std::wstring_view id, std::wstring_view size) {
    return L"texupload-P4-" + std::wstring(font) + L"-" + std::wstring(id) + L"-0-1-2-" + std::wstring(size) +
           L"-3-4.png";
}

// The parser accepts both identifiers, but only dumps of kMain can make a collection ready.
constexpr const wchar_t *kMain = L"564BA4ED51F23272";
constexpr const wchar_t *kOther = L"A054F93CA3CFD0A5";

struct NameCase {
    std::wstring name;
    bool accepted;
    int32_t width = 0;
    int32_t height = 0;
};

TEST(FontDumpName, AcceptsOnlyTenFieldsOfTheFontWithASize) {
    // Each refused name breaks a particular rule. Nine dashes alone do give ten fields, yet all
    // are empty, so the name fails on content and not on count. A width too big for 32 bits is
    // capped at INT32_MAX, not refused.
    const NameCase cases[] = {
        {Dump(kMain, L"0001", L"256x128"), true, 256, 128},
        {Dump(kOther, L"", L"16x8"), true, 16, 8},              // empty fields count
        {Dump(kMain, L"a", L" +256abcx 128z"), true, 256, 128}, // leading number of each side
        {Dump(kMain, L"a", L"2x3x4"), true, 2, 3},              // the first x splits
        {L"texupload-P4-564BA4ED51F23272-a-0-1-2-8x8-3-4.PNG", true, 8, 8},
        {L"texupload-P4-564BA4ED51F23272-a-0-1-2-8x8-3-4abcd", true, 8, 8}, // the extension is not compared
        {L"texupload-P4-564BA4ED51F23272-a-0-1-2-8x8-3.png", false},        // 9 fields
        {L"texupload-P4-564BA4ED51F23272-a-0-1-2-8x8-3-4-5.png", false},    // 11 fields
        {L"texupload-P8-564BA4ED51F23272-a-0-1-2-8x8-3-4.png", false},
        {L"Texupload-P4-564BA4ED51F23272-a-0-1-2-8x8-3-4.png", false},
        {Dump(L"564ba4ed51f23272", L"a", L"8x8"), false},
        {Dump(L"0000000000000000", L"a", L"8x8"), false},
        {Dump(kMain, L"a", L"256X128"), false},
        {Dump(kMain, L"a", L"256"), false},
        {Dump(kMain, L"a", L"0x128"), false},
        {Dump(kMain, L"a", L"256x0"), false},
        {Dump(kMain, L"a", L"+256x-128"), false},
        {Dump(kMain, L"a", L"x128"), false},
        {Dump(kMain, L"a", L"256x"), false},
        {Dump(kMain, L"a", L"99999999999x8"), true, INT32_MAX, 8},
        {L".png", false},
        {L"a.png", false},
        {L"", false},
        {L"---------", false},
    };
    for (const NameCase &c : cases) {
        FontDump dump;
        ASSERT_EQ(ParseFontDump(c.name, dump), c.accepted) << testing::PrintToString(c.name);
        // For a refused name only the return value is checked; nothing is expected of the dump's
        // fields.
        if (!c.accepted) continue;
        EXPECT_EQ(dump.fileName, c.name);
        EXPECT_EQ(dump.width, c.width);
        EXPECT_EQ(dump.height, c.height);
    }
}

TEST(FontDumpName, RecordsTheIdentifierFields) {
    FontDump dump;
    ASSERT_TRUE(ParseFontDump(Dump(kOther, L"9F00", L"64x32"), dump));
    EXPECT_EQ(dump.fontId, kOther);
    EXPECT_EQ(dump.dumpId, L"9F00");
}

std::vector<std::wstring> FileNames(const std::vector<FontDump> &dumps) {
    std::vector<std::wstring> names;
    for (const FontDump &d : dumps)
        names.push_back(d.fileName);
    return names;
}

TEST(FontDumpCollection, KeepsTheLargestDumpOfEachTextureInItsFirstPlace) {
    using Names = std::vector<std::wstring>;
    const std::wstring small = Dump(kMain, L"a", L"256x128");
    const std::wstring large = Dump(kMain, L"a", L"512x256");
    // Both areas are 32,768, and on a tie the dump listed first stays, whichever of the two it is.
    const std::wstring tall = Dump(kMain, L"a", L"128x256"); // same area as small
    const std::wstring other_id = Dump(kMain, L"b", L"8x8");
    const std::wstring other_font = Dump(kOther, L"a", L"8x8");
    // A texture is told apart by font and identifier together, so the same identifier under
    // another font is kept. In the fifth case the large dump takes over the place of the small
    // one, ahead of other_id.
    const std::pair<Names, Names> cases[] = {
        {{small, large}, {large}},
        {{large, small}, {large}},
        {{small, tall}, {small}},
        {{tall, small}, {tall}},
        {{small, other_id, large}, {large, other_id}},
        {{small, other_font}, {small, other_font}},
        {{L"readme.png", small, L"texupload-P4.png"}, {small}},
        {{}, {}},
    };
    for (const auto &[listed, kept] : cases)
        EXPECT_EQ(FileNames(CollectFontDumps(listed)), kept);
}

TEST(FontDumpCollection, ReadyNeedsAMainFontDumpOf240By70) {
    // Each side has its own minimum: 239x70 and 240x69 miss by one, and the extra width of 256x64
    // does not make up for its height.
    const std::pair<std::wstring, bool> cases[] = {
        {Dump(kMain, L"a", L"240x70"), true},      {Dump(kMain, L"a", L"239x70"), false},
        {Dump(kMain, L"a", L"240x69"), false},     {Dump(kMain, L"a", L"256x64"), false},
        {Dump(kOther, L"a", L"1024x1024"), false},
    };
    for (const auto &[name, ready] : cases)
        EXPECT_EQ(AnyDumpReady(CollectFontDumps({name})), ready) << name.size();
    // The unsuitable dump comes first, so the search must go on past it to find the main font's.
    EXPECT_TRUE(
        AnyDumpReady(CollectFontDumps({Dump(kOther, L"a", L"1024x1024"), Dump(kMain, L"b", L"256x128")})));
}

} // namespace
