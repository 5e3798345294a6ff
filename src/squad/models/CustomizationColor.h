#pragma once

namespace platform::json {
template <typename E>
class EnumNames;
}

// The sixteen palette colours of jerseys and crests; they travel in JSON as their names.
enum class CustomizationColor : int {
    WHITE = 0,
    YELLOW = 1,
    LIGHT_ORANGE = 2,
    DARK_ORANGE = 3,
    RED = 4,
    DARK_RED = 5,
    PURPLE = 6,
    BLUE = 7,
    DARK_BLUE = 8,
    GREY_BLUE = 9,
    SKY_BLUE = 10,
    PINK = 11,
    GREEN = 12,
    DARK_GREEN = 13,
    GREY = 14,
    BLACK = 15,
};

const platform::json::EnumNames<CustomizationColor>& CustomizationColorNames();
