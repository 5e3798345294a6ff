#pragma once

namespace platform::render {

// Pixel size and weight, compared by value to identify one font.
struct FontSpec {
    int pixelSize = 16;
    bool bold = false;

    friend constexpr bool operator==(FontSpec, FontSpec) = default;
};

} // namespace platform::render
