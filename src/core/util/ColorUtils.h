#pragma once

#include "platform/render/Color.h"

#include <string_view>

class ColorUtils {
public:
    // An HTML colour: "#" with 3, 4, 6 or 8 hex digits, or a colour name; opaque black otherwise.
    static platform::render::Color GetColorFromRGB(std::string_view rgbColor);
};
