// EPX / Scale2x: each pixel becomes a 2x2 block whose corners take a
// neighbour's colour where two neighbours meet along a diagonal edge.
#include "core/sharp_font/epx.h"

#include <cstddef>
#include <cstdint>

Argb Epx2(const Argb &in) {
    Argb out;
    // A size that its pixels cannot back (negative, beyond doubling, more than
    // the pixels given) gives an empty image; a width or height of 0 doubles
    // into an image without pixels.
    constexpr int32_t kMaxSide = INT32_MAX / 2;
    if (in.width < 0 || in.height < 0 || in.width > kMaxSide || in.height > kMaxSide) return out;
    if (in.pixels.size() < size_t(in.width) * size_t(in.height)) return out;
    out.width = in.width * 2;
    out.height = in.height * 2;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    const size_t w = size_t(in.width);
    const size_t h = size_t(in.height);
    const size_t ow = size_t(out.width);
    for (size_t y = 0; y < h; ++y) {
        for (size_t x = 0; x < w; ++x) {
            const uint32_t p = in.pixels[y * w + x];
            const uint32_t u = y > 0 ? in.pixels[(y - 1) * w + x] : p;
            const uint32_t d = y + 1 < h ? in.pixels[(y + 1) * w + x] : p;
            const uint32_t l = x > 0 ? in.pixels[y * w + x - 1] : p;
            const uint32_t r = x + 1 < w ? in.pixels[y * w + x + 1] : p;
            uint32_t *top = &out.pixels[(2 * y) * ow + 2 * x];
            uint32_t *bottom = top + ow;
            top[0] = (l == u && l != d && u != r) ? u : p;
            top[1] = (u == r && u != l && r != d) ? r : p;
            bottom[0] = (d == l && d != r && l != u) ? l : p;
            bottom[1] = (r == d && r != u && d != l) ? d : p;
        }
    }
    return out;
}
