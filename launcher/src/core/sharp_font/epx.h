// Images in memory and the EPX (Scale2x) pixel-art enlargement used for the
// sharp font.
#pragma once

#include <cstdint>
#include <vector>

// width x height pixels, row by row from the top, each 32-bit ARGB (alpha in
// the top byte, not premultiplied).
struct Argb {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    bool operator==(const Argb &) const = default;
};

// The image at twice its width and height. Edges copy the pixel itself as
// the missing neighbour; pixels compare as whole ARGB values.
Argb Epx2(const Argb &image);
