#pragma once

class MathUtils {
public:
    // Maps a value of one range onto another, clamped to the new range; a reversed new range works.
    static float MoveValueToNewRange(
        float currentRangeMin, float currentRangeMax, float currentValue, float newRangeMin, float newRangeMax);
};
