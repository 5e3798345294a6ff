/*
 * Parses hex colours and scales 8-bit channels, rounding to the nearest value.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts opaque, so six digits leave it at 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so i + 1 stays in range; "80" gives 8 * 16 + 0 = 128.
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = std::uint8_t(hi * 16 + lo);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Faded(float factor) const
{
    // The clamp keeps the scaled alpha within 0 to 255 before the cast.
    float f = std::clamp(factor, 0.0f, 1.0f);
    return {r, g, b, std::uint8_t(std::lround(a * f))};
}

Color Color::Multiplied(Color tint) const
{
    // Adding 127 rounds to nearest: 200 * 130 gives 102, where plain division gives 101.
    auto mul = [](std::uint8_t x, std::uint8_t y) { return std::uint8_t((x * y + 127) / 255); };
    return {mul(r, tint.r), mul(g, tint.g), mul(b, tint.b), mul(a, tint.a)};
}

} // namespace platform::render
