/*
 * Shrinks a picture by averaging, then softens it with repeated box passes. All the work between
 * reading the source and writing the result is done on floats, so rounding to bytes happens once,
 * at the end, and not after each pass. Rows and columns share one routine, which slides a running
 * sum along a line, so its cost per pixel does not grow with the radius.
 */
#include "platform/render/ImageBlur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::render {

namespace {

// One box pass along rows (`horizontal`) or columns, edges clamped.
void BoxPass(std::vector<float>& pixels, int width, int height, int radius, bool horizontal)
{
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Results wait here until the line is done: the sliding window still has to subtract original
    // values of pixels it has passed.
    std::vector<float> line(std::size_t(length) * 4);
    const float norm = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float* {
            const int c = std::clamp(i, 0, length - 1);
            const int x = horizontal ? c : l;
            const int y = horizontal ? l : c;
            return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        };
        float sum[4] = {0, 0, 0, 0};
        // The window around pixel 0. With radius 2 it covers -2 to 2, and clamping counts the edge
        // pixel three times, so the sum has 5 terms like any other and `norm` stays 1/5.
        for (int i = -radius; i <= radius; ++i) {
            for (int k = 0; k < 4; ++k) sum[k] += at(i)[k];
        }
        for (int i = 0; i < length; ++i) {
            for (int k = 0; k < 4; ++k) line[std::size_t(i) * 4 + std::size_t(k)] = sum[k] * norm;
            // Moves the window from i to i + 1: the pixel at its left end leaves and the one just
            // past its right end enters.
            const float* out = at(i - radius);
            const float* in = at(i + radius + 1);
            for (int k = 0; k < 4; ++k) sum[k] += in[k] - out[k];
        }
        for (int i = 0; i < length; ++i) {
            float* target = at(i);
            for (int k = 0; k < 4; ++k) target[k] = line[std::size_t(i) * 4 + std::size_t(k)];
        }
    }
}

} // namespace

Image BlurDownscaled(const Image& source, int width, int height, int radius, int passes)
{
    if (source.Empty() || width <= 0 || height <= 0) return {};
    const int sw = source.Width();
    const int sh = source.Height();
    std::vector<float> pixels(std::size_t(width) * std::size_t(height) * 4, 0.0f);
    const std::uint8_t* data = source.Data();
    for (int y = 0; y < height; ++y) {
        // Widened to 64 bits because the product can exceed an int. Neighbouring ranges meet
        // without gaps when shrinking: 10 source rows onto 4 give 0-2, 2-5, 5-7 and 7-10, ends
        // excluded.
        const int y0 = int(std::int64_t(y) * sh / height);
        // At least one source row, also when enlarging: with 2 rows onto 4, output row 0 would
        // otherwise cover 0 to 0 and divide by zero below.
        const int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * sh / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(std::int64_t(x) * sw / width);
            const int x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * sw / width));
            float sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1 && sy < sh; ++sy) {
                const std::uint8_t* row = data + (std::size_t(sy) * std::size_t(sw)) * 4;
                for (int sx = x0; sx < x1 && sx < sw; ++sx) {
                    for (int k = 0; k < 4; ++k) sum[k] += float(row[std::size_t(sx) * 4 + std::size_t(k)]);
                }
            }
            const float count = float((std::min(y1, sh) - y0) * (std::min(x1, sw) - x0));
            float* target = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            for (int k = 0; k < 4; ++k) target[k] = sum[k] / count;
        }
    }
    if (radius > 0) {
        for (int pass = 0; pass < passes; ++pass) {
            // A pass along rows followed by one along columns equals a square box, at the cost of
            // two lines.
            BoxPass(pixels, width, height, radius, true);
            BoxPass(pixels, width, height, radius, false);
        }
    }
    Image result(width, height);
    std::uint8_t* out = result.MutableData();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The cast cuts off the fraction, so adding 0.5 rounds to nearest. The clamp catches 255.5
        // and small drift from the running sums.
        out[i] = std::uint8_t(std::clamp(pixels[i] + 0.5f, 0.0f, 255.0f));
    }
    return result;
}

} // namespace platform::render
