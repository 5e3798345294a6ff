#pragma once

#include <string>

// A value range, both ends included, with the picture shown inside it.
struct RangeToSprite {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    std::string Sprite;

    bool Contains(float value) const { return MinValue <= value && value <= MaxValue; }
};
