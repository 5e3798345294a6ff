#pragma once

#include "platform/render/Color.h"

#include <vector>

// A value range, both ends included, with the two colours of a bar inside it.
struct RangeToColor {
    float MinValue = 0.0f;
    float MaxValue = 0.0f;
    platform::render::Color PrimaryColor;
    platform::render::Color SecondaryColor;

    bool Contains(float value) const { return MinValue <= value && value <= MaxValue; }

    // A later matching range overrides an earlier one; none matches gives null.
    static const RangeToColor* LastContaining(const std::vector<RangeToColor>& ranges, float value)
    {
        const RangeToColor* found = nullptr;
        for (const RangeToColor& range : ranges) {
            if (range.Contains(value)) found = &range;
        }
        return found;
    }
};
