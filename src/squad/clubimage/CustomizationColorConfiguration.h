#pragma once

#include "platform/render/Color.h"
#include "squad/models/CustomizationColor.h"

#include <map>

// The screen colour of each palette name.
struct CustomizationColorConfiguration {
    std::map<CustomizationColor, platform::render::Color> pairs;

    // The game's own sixteen colours.
    static const CustomizationColorConfiguration& Default();
};
