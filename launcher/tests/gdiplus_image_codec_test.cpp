// The GDI+ codec with real files under Wine: pixels in and out exactly.
#include <gtest/gtest.h>

#include "file_system/win32_file_system.h"
#include "png_writer.h"
#include "system/gdiplus_image_codec.h"
#include "win32_temp_folder.h"

namespace {

// Sends small images through real PNG files in a temporary folder and compares size and pixels
// exactly. Loading is first checked on a file from EncodeStoredPng, so that test does not depend
// on SavePng.
TEST(GdiplusImageCodec, DecodesNonPremultipliedArgbTopRowFirst) {
    TempFolder folder;
    // 0x01020304 has alpha 1: premultiplied, its colour would round to zero and could not be
    // recovered. Unequal sides reveal swapped dimensions.
    const Argb image{3, 2, {0xFF0000FF, 0x80FF8040, 0x00FFFFFF, 0x01020304, 0xFEFDFCFB, 0xFF000000}};
    const std::wstring path = folder.path() + L"\\Fonte nítida.png";
    ASSERT_EQ(WriteWholeFile(SystemFileSystem(), path, EncodeStoredPng(image)), WriteOutcome::Written);
    EXPECT_EQ(GdiplusImageCodec().LoadPng(path), image);
}

TEST(GdiplusImageCodec, SavedPixelsDecodeToTheSame) {
    TempFolder folder;
    const Argb image{2, 3, {0xFF0000FF, 0x80FF8040, 0x00000000, 0x01020304, 0xFEFDFCFB, 0xFF000000}};
    const std::wstring path = folder.path() + L"\\out.png";
    GdiplusImageCodec codec;
    ASSERT_TRUE(codec.SavePng(path, image));
    EXPECT_EQ(codec.LoadPng(path), image);
    ASSERT_TRUE(codec.SavePng(path, Argb{1, 1, {0xFFFFFFFF}})) << "an existing file is replaced";
    EXPECT_EQ(codec.LoadPng(path), (Argb{1, 1, {0xFFFFFFFF}}));
}

TEST(GdiplusImageCodec, MissingOrBrokenFilesGiveNothing) {
    TempFolder folder;
    GdiplusImageCodec codec;
    EXPECT_EQ(codec.LoadPng(folder.path() + L"\\missing.png"), std::nullopt);
    // The eight signature bytes are right but no image follows, so recognising the signature is
    // not enough to load.
    ASSERT_EQ(WriteWholeFile(SystemFileSystem(), folder.path() + L"\\broken.png", "\x89PNG\r\n\x1a\nxx"),
              WriteOutcome::Written);
    EXPECT_EQ(codec.LoadPng(folder.path() + L"\\broken.png"), std::nullopt);
    EXPECT_FALSE(codec.SavePng(folder.path() + L"\\no folder\\x.png", Argb{1, 1, {0}}));
}

} // namespace
