#pragma once

#include <cstdint>

namespace platform::render {

// A picture's width and height in pixels; zero where nobody knows them.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool Known() const { return width > 0 && height > 0; }
    std::uint64_t Pixels() const { return Known() ? std::uint64_t(width) * std::uint64_t(height) : 0; }

    // The smallest size of this shape that still covers `shown` on both axes, never larger than
    // this one: a picture is reduced to what is shown and no further. This size itself when
    // either is unknown.
    PictureSize ReducedToCover(PictureSize shown) const;
    // Whether this size is at least `other` on both axes.
    bool Covers(PictureSize other) const { return width >= other.width && height >= other.height; }
    // The larger of two wishes for one picture, where unknown stands for the whole picture.
    static PictureSize Larger(PictureSize a, PictureSize b);

    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

} // namespace platform::render
