#pragma once

#include <vector>

namespace platform::math {

// A value over time through keys joined by straight lines, held at the first and last key beyond
// them: the priced and timed curves that templates carry as data.
class FloatCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    FloatCurve() = default;
    // Keys in any order; of two keys at one time the later one given holds.
    explicit FloatCurve(std::vector<Key> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

} // namespace platform::math
