/*
 * Shrinks and blurs pictures made in memory and checks properties of the result instead of exact
 * blurred values: a hard edge turns into a steady ramp, while a flat colour comes back unchanged.
 */
#include "platform/render/ImageBlur.h"

#include <gtest/gtest.h>

namespace {

using platform::render::BlurDownscaled;
using platform::render::Color;
using platform::render::Image;

TEST(ImageBlurTest, AnEdgeBecomesARampAndFlatAreasStayFlat)
{
    // Left half black, right half white, 64 x 32.
    Image sharp(64, 32, Color{0, 0, 0, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x) sharp.Set(x, y, Color{255, 255, 255, 255});
    }
    // Four source pixels go into each target pixel per side, so the edge at x = 32 falls between
    // target pixels 7 and 8.
    const Image soft = BlurDownscaled(sharp, 16, 8, 2, 2);
    ASSERT_EQ(soft.Width(), 16);
    ASSERT_EQ(soft.Height(), 8);
    int between = 0;
    for (int x = 0; x < 16; ++x) {
        const int v = soft.At(x, 4).r;
        if (x > 0) {
            EXPECT_GE(v, soft.At(x - 1, 4).r) << "rises left to right at " << x;
        }
        if (v > 20 && v < 235) ++between;
        // The source does not change from top to bottom, so the first and last rows must not be
        // darkened by what lies outside the picture.
        EXPECT_EQ(soft.At(x, 0).r, soft.At(x, 7).r) << "every row alike";
    }
    EXPECT_GE(between, 4) << "the edge spreads over several pixels";
    EXPECT_LT(soft.At(0, 4).r, 20);
    EXPECT_GT(soft.At(15, 4).r, 235);
    EXPECT_EQ(soft.At(0, 4).a, 255);

    // 30 to 7 is no whole ratio; the exact comparison catches rounding that drifts.
    const Image flat = BlurDownscaled(Image(30, 20, Color{10, 200, 60, 255}), 7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const Color c = flat.At(x, y);
            EXPECT_EQ(c.r, 10);
            EXPECT_EQ(c.g, 200);
            EXPECT_EQ(c.b, 60);
        }
    }
}

TEST(ImageBlurTest, NothingToBlurGivesNothing)
{
    // An empty source or a target side of zero gives an empty image.
    EXPECT_TRUE(BlurDownscaled(Image(), 4, 4).Empty());
    EXPECT_TRUE(BlurDownscaled(Image(4, 4), 0, 4).Empty());
    // Larger than the source: each source pixel covers several.
    EXPECT_EQ(BlurDownscaled(Image(2, 2, Color{50, 50, 50, 255}), 6, 6).At(5, 5).r, 50);
}

} // namespace
