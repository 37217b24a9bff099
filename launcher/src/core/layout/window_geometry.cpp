// Centring and banner scaling.
#include "core/layout/window_geometry.h"

#include <algorithm>

int CentredStart(int spanStart, int spanSize, int outerSize) {
    const int start = spanStart + (spanSize - outerSize) / 2;
    return start > 0 ? start : 0;
}

PixelRect BannerPlacement(int width, int height) {
    // Two pixels of the box on each side stay free for its outline.
    const float scale = std::min(504.0f / static_cast<float>(width), 132.0f / static_cast<float>(height));
    const int drawnWidth = static_cast<int>(static_cast<float>(width) * scale);
    const int drawnHeight = static_cast<int>(static_cast<float>(height) * scale);
    return {(kBannerWidth - drawnWidth) / 2 + kBannerX, (kBannerHeight - drawnHeight) / 2 + kBannerY,
            drawnWidth, drawnHeight};
}
