#pragma once

#include "platform/render/Color.h"

// A value range, both ends included, with the two colours of a bar inside it.
struct RangeToColor {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    platform::render::Color PrimaryColor;
    platform::render::Color SecondaryColor;

    bool Contains(float value) const { return MinValue <= value && value <= MaxValue; }
};
