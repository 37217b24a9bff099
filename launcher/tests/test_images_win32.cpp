// Under Wine real files go through GDI+, with dumps written by a PNG writer
// of the tests' own; GDI+ runs for the whole test program.
#include <gtest/gtest.h>

#include "doubles/memory_file_system.h"
#include "png_writer.h"
#include "raw_image_codec.h"
#include "system/gdiplus_image_codec.h"
#include "test_images.h"

namespace {

class GdiplusEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        session_ = std::make_unique<GdiplusSession>();
        ASSERT_TRUE(session_->started());
    }
    void TearDown() override { session_.reset(); }

  private:
    std::unique_ptr<GdiplusSession> session_;
};

[[maybe_unused]] const testing::Environment *const kGdiplus =
    testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace

TestImages TestImagesFor(FileSystem &fs) {
    if (dynamic_cast<MemoryFileSystem *>(&fs)) return {std::make_unique<RawImageCodec>(fs), EncodeRawImage};
    return {std::make_unique<GdiplusImageCodec>(), EncodeStoredPng};
}
