#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/PixelBlend.h"

namespace platform::render {
namespace {

// The sums of one pixel, written plainly: x / 255 rounded down.
void Expected(const Color s, std::uint8_t* d, const Color tint)
{
    const unsigned a = s.a * tint.a / 255;
    if (a == 0) return;
    const unsigned keep = 255 - a;
    const unsigned colour[3] = {s.r * tint.r / 255u, s.g * tint.g / 255u, s.b * tint.b / 255u};
    for (int c = 0; c < 3; ++c) d[c] = std::uint8_t((colour[c] * a + d[c] * keep) / 255);
    d[3] = std::uint8_t(a + d[3] * keep / 255);
}

// Every run length from one pixel to more than two steps of four, clear, opaque and translucent
// runs side by side, over a frame of varied pixels, placed at odd offsets and cut by the allowed box:
// each pixel comes out exactly as the sums give it, whatever the tint.
TEST(PixelBlendTest, EveryRunLengthBlendsEachPixelExactly)
{
    constexpr int WIDTH = 48;
    constexpr int HEIGHT = 12;
    Image picture(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        int x = 0;
        // Runs of 1..11 pixels, each of one kind: clear, opaque, then translucent alphas.
        for (int run = 1 + y % 3, kind = y; x < WIDTH; x += run, run = run % 11 + 1, ++kind) {
            for (int i = x; i < std::min(WIDTH, x + run); ++i) {
                const std::uint8_t alpha = kind % 3 == 0 ? 0
                    : kind % 3 == 1                      ? 255
                                                         : std::uint8_t(1 + (i * 37 + y * 11) % 254);
                picture.Set(
                    i, y, Color{std::uint8_t(i * 5 + y), std::uint8_t(250 - i * 3), std::uint8_t(y * 20), alpha});
            }
        }
    }
    const Color tints[] = {WHITE, Color{255, 255, 255, 140}, Color{200, 90, 30, 255}, Color{17, 255, 128, 3}};
    const struct {
        int x;
        int y;
        PixelBox allowed;
    } places[] = {{3, 1, {0, 0, 64, 16}}, {-5, -2, {0, 0, 64, 16}}, {7, 2, {9, 3, 29, 6}}, {30, 5, {0, 0, 64, 16}}};
    for (const Color tint : tints) {
        for (const auto& place : places) {
            SCOPED_TRACE(testing::Message() << "tint alpha " << int(tint.a) << " at " << place.x << "," << place.y);
            std::vector<std::uint8_t> frame(64 * 16 * 4);
            for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint8_t(i * 7 % 256);
            std::vector<std::uint8_t> expected = frame;
            PixelBlend blend;
            blend.Blend({frame.data(), 64 * 4, 64, 16}, place.allowed, picture, place.x, place.y, tint);
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    const int fx = place.x + x;
                    const int fy = place.y + y;
                    const PixelBox& box = place.allowed;
                    if (fx < std::max(0, box.x) || fy < std::max(0, box.y) || fx >= std::min(64, box.x + box.width)
                        || fy >= std::min(16, box.y + box.height)) {
                        continue;
                    }
                    Expected(picture.At(x, y), &expected[std::size_t(fy * 64 + fx) * 4], tint);
                }
            }
            int wrong = 0;
            for (std::size_t i = 0; i < frame.size(); ++i) wrong += frame[i] != expected[i] ? 1 : 0;
            EXPECT_EQ(wrong, 0);
        }
    }
}

} // namespace
} // namespace platform::render
