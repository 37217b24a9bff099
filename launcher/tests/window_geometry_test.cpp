// Window centring and the banner's scaled placement.
#include "core/layout/window_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CentredStart, CentresAndKeepsWindowsOnTheScreen) {
    EXPECT_EQ(CentredStart(0, 1920, 560), 680);
    EXPECT_EQ(CentredStart(100, 561, 200), 280); // 100 + 361 / 2, truncated
    EXPECT_EQ(CentredStart(0, 800, 800), 0);     // not positive: 0
    EXPECT_EQ(CentredStart(0, 640, 700), 0);     // a screen smaller than the window
    EXPECT_EQ(CentredStart(-300, 560, 400), 0);  // an owner near the left edge
    // Truncation toward zero: -301 / 2 is -150, so 200 - 150 = 50 (not 49).
    EXPECT_EQ(CentredStart(200, 100, 401), 50);
}

struct BannerCase {
    int width, height;
    PixelRect drawn;
};

TEST(BannerPlacement, FitsTheImageIntoTheBoxWithItsShape) {
    const BannerCase cases[] = {
        {1376, 768, {154, 16, 236, 132}},                                 // scaled down to the box's height
        {100, 50, {140, 16, 264, 132}},                                   // enlarged
        {1016, 272, {25, 16, 493, 132}},  {2016, 100, {20, 69, 504, 25}}, // a wide strip: the width decides
        {1, 1, {206, 16, 132, 132}},
    };
    for (const BannerCase &c : cases)
        EXPECT_EQ(BannerPlacement(c.width, c.height), c.drawn) << c.width << " x " << c.height;
}

} // namespace
