/*
 * Maps a value linearly between two ranges.
 */
#include "core/util/MathUtils.h"

#include <algorithm>

// The current range needs two different ends, as its width is the divisor.
float MathUtils::MoveValueToNewRange(
    float currentRangeMin, float currentRangeMax, float currentValue, float newRangeMin, float newRangeMax)
{
    // 5 in 0 to 10 becomes 200 - 5 * 100 / 10 = 150 in 100 to 200.
    const float value = newRangeMax
        + (currentValue - currentRangeMax) * (newRangeMax - newRangeMin) / (currentRangeMax - currentRangeMin);
    return std::clamp(value, std::min(newRangeMin, newRangeMax), std::max(newRangeMin, newRangeMax));
}
