#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Color.h"

namespace platform::render {

// RGBA pixels in memory, rows from the top: raw-image textures and screen captures.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = CLEAR);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);
    const std::uint8_t* Data() const { return pixels.data(); }
    std::uint8_t* MutableData();
    // Changes on every write, unique across images: a drawing cache keys its uploads by it.
    std::uint64_t Revision() const { return revision; }

    // Fails unless every byte of the file reached the disk; a failure leaves what was at `path`.
    platform::Result<> SavePng(const std::string& path) const;
    static Image LoadPng(const std::string& path);
    // Copies rows of RGBA pixels that may be padded to `pitch` bytes.
    static Image FromRows(const std::uint8_t* rows, int width, int height, int pitch);

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 0;
};

} // namespace platform::render
