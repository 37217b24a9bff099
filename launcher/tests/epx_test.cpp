// The EPX enlargement on small images whose result can be seen by eye.
#include <gtest/gtest.h>

#include "core/sharp_font/epx.h"

namespace {

constexpr uint32_t A = 0xFF000000; // opaque black
constexpr uint32_t B = 0xFFFFFFFF; // opaque white
constexpr uint32_t C = 0x00FFFFFF; // white, fully transparent

Argb Image(int32_t width, int32_t height, std::vector<uint32_t> pixels) {
    return Argb{width, height, pixels};
}

TEST(Epx2, DoublesSmallImages) {
    EXPECT_EQ(Epx2(Image(1, 1, {A})), Image(2, 2, {A, A, A, A}));
    EXPECT_EQ(Epx2(Image(2, 1, {A, B})), Image(4, 2, {A, A, B, B, A, A, B, B}));
    EXPECT_EQ(Epx2(Image(1, 2, {A, B})), Image(2, 4, {A, A, A, A, B, B, B, B}));
    EXPECT_EQ(Epx2(Epx2(Image(1, 1, {B}))), Image(4, 4, std::vector<uint32_t>(16, B)));
    EXPECT_EQ(Epx2(Image(3, 2, std::vector<uint32_t>(6, C))), Image(6, 4, std::vector<uint32_t>(24, C)));
    EXPECT_EQ(Epx2(Image(0, 0, {})), Image(0, 0, {}));
    EXPECT_EQ(Epx2(Image(0, 5, {})), Image(0, 10, {}));
    EXPECT_EQ(Epx2(Image(3, 0, {})), Image(6, 0, {}));
}

TEST(Epx2, RefusesPixelsShorterThanTheSize) {
    EXPECT_EQ(Epx2(Image(2, 2, {A})), Image(0, 0, {}));
    EXPECT_EQ(Epx2(Image(-1, 2, {A, A})), Image(0, 0, {}));
}

// The centre of a 3x3 image whose two neighbours on one corner's sides share a
// colour the centre and its other two neighbours lack: only that corner of its
// 2x2 output takes the colour.
struct Corner {
    const char *name;
    std::vector<uint32_t> image; // row by row
    int out_x, out_y;            // the output pixel inside the centre's block
};

TEST(Epx2, DiagonalEdgeFillsOnlyItsCorner) {
    const Corner corners[] = {
        {"top left", {A, B, A, B, A, A, A, A, A}, 0, 0},
        {"top right", {A, B, A, A, A, B, A, A, A}, 1, 0},
        {"bottom left", {A, A, A, B, A, A, A, B, A}, 0, 1},
        {"bottom right", {A, A, A, A, A, B, A, B, A}, 1, 1},
    };
    for (const Corner &c : corners) {
        const Argb out = Epx2(Image(3, 3, c.image));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(out.pixels[(2 + y) * 6 + 2 + x], x == c.out_x && y == c.out_y ? B : A)
                    << c.name << " output " << x << "," << y;
    }
}

TEST(Epx2, PixelsThatDifferOnlyInAlphaAreDifferent) {
    // The top-left rule with U = L = B and the centre C, which equals B but for its alpha.
    const Argb out = Epx2(Image(3, 3, {A, B, A, B, C, C, A, C, A}));
    EXPECT_EQ(out.pixels[2 * 6 + 2], B);
    EXPECT_EQ(out.pixels[2 * 6 + 3], C);
}

TEST(Epx2, ThreeEqualNeighboursKeepThePixel) {
    // Three of U, R, D, L share a colour: every corner with an equal pair has a
    // third equal neighbour that rules the edge out, so the centre keeps its
    // colour. Each of the four leaves out another side.
    const std::pair<const char *, std::vector<uint32_t>> cases[] = {
        {"all but right", {A, B, A, B, A, A, A, B, A}},
        {"all but below", {A, B, A, B, A, B, A, A, A}},
        {"all but left", {A, B, A, A, A, B, A, B, A}},
        {"all but above", {A, A, A, B, A, B, A, B, A}},
    };
    for (const auto &[name, image] : cases) {
        const Argb out = Epx2(Image(3, 3, image));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(out.pixels[(2 + y) * 6 + 2 + x], A) << name << " output " << x << "," << y;
    }
}

} // namespace
