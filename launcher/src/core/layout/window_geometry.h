// Where the launcher's windows and its banner go: plain arithmetic over
// rectangles, apart from the calls that place and draw them.
#pragma once

// The start (left or top) of a window of `outerSize` centred on a span that
// starts at `spanStart` and is `spanSize` long; 0 when that is not positive.
// The divisions truncate toward zero, as the window placement has always done.
int CentredStart(int spanStart, int spanSize, int outerSize);

// The banner box of the main window, in client pixels.
inline constexpr int kBannerX = 18;
inline constexpr int kBannerY = 14;
inline constexpr int kBannerWidth = 508;
inline constexpr int kBannerHeight = 136;

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect &) const = default;
};

// Where a banner image of `width` × `height` pixels is drawn: scaled to fit
// 504 × 132 with its shape kept, centred in the banner box. Both sizes must be
// positive.
PixelRect BannerPlacement(int width, int height);
