/*
 * Holds the built-in table of palette names and screen colours, which a new palette starts from
 * and lookups fall back on.
 */
#include "squad/clubimage/CustomizationColorConfiguration.h"

using platform::render::Color;

const CustomizationColorConfiguration& CustomizationColorConfiguration::Default()
{
    using C = CustomizationColor;
    // Built on the first call and kept until the program ends. The fallback lookup uses at(),
    // which throws for a name without a row here.
    static const CustomizationColorConfiguration configuration{{
        {C::WHITE, Color::Rgb(0xF5F5F5)},
        {C::YELLOW, Color::Rgb(0xF2D22E)},
        {C::LIGHT_ORANGE, Color::Rgb(0xF5A54A)},
        {C::DARK_ORANGE, Color::Rgb(0xE0701F)},
        {C::RED, Color::Rgb(0xD32F2F)},
        {C::DARK_RED, Color::Rgb(0x8E1B1B)},
        {C::PURPLE, Color::Rgb(0x7B3FA0)},
        {C::BLUE, Color::Rgb(0x1E63C6)},
        {C::DARK_BLUE, Color::Rgb(0x13306B)},
        {C::GREY_BLUE, Color::Rgb(0x5B7186)},
        {C::SKY_BLUE, Color::Rgb(0x6EC1EA)},
        {C::PINK, Color::Rgb(0xE889B5)},
        {C::GREEN, Color::Rgb(0x3BA55C)},
        {C::DARK_GREEN, Color::Rgb(0x1B5E34)},
        {C::GREY, Color::Rgb(0x8C8C8C)},
        {C::BLACK, Color::Rgb(0x1A1A1A)},
    }};
    return configuration;
}
