#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Color.h"
#include "platform/render/Image.h"

namespace platform::render {

// Rows of RGBA pixels in memory, as an off-screen surface holds them.
struct PixelRows {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
};

// A box of whole pixels.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Blends pictures, tinted, into rows of pixels. SDL's software renderer blends a copy with the
// same sums, but through a blitter it chooses and sets up for every copy, one pixel at a time,
// which for the small pictures of particles costs many times their pixels. Here each picture's
// rows are read once into runs of clear, opaque and translucent pixels: clear runs are skipped
// and opaque ones, untinted, copied whole.
class PixelBlend {
public:
    // More pictures than this, and the runs of all are read again as they are drawn.
    static constexpr std::size_t MAX_PICTURES = 2048;

    // `picture` with its top-left pixel at (x, y), only inside `allowed`.
    void Blend(PixelRows rows, const PixelBox& allowed, const Image& picture, int x, int y, Color tint);

private:
    struct Run {
        std::int32_t start = 0;
        std::int32_t end = 0;
        bool opaque = false;
    };
    struct Runs {
        std::uint64_t revision = 0;
        // The runs of row r are runs[rowStarts[r]] .. runs[rowStarts[r + 1]].
        std::vector<std::uint32_t> rowStarts;
        std::vector<Run> runs;
    };
    static Runs Read(const Image& picture);

    std::unordered_map<const Image*, Runs> pictures;
};

} // namespace platform::render
