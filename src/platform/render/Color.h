#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::render {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // "#RRGGBB" or "#RRGGBBAA"; anything else has no colour.
    static std::optional<Color> FromHex(std::string_view text);
    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255)
    {
        return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
    }

    // Alpha scaled by a factor in 0..1 (canvas-group opacity, tints).
    Color Faded(float factor) const;
    Color Multiplied(Color tint) const;

    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color WHITE{255, 255, 255, 255};
inline constexpr Color BLACK{0, 0, 0, 255};
inline constexpr Color CLEAR{0, 0, 0, 0};

} // namespace platform::render
