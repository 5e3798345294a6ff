#pragma once

namespace platform::tween {

// Shapes of progress over a tween's normalised time.
enum class Ease {
    LINEAR,
    IN_QUAD,
    OUT_QUAD,
    IN_OUT_QUAD,
    IN_CUBIC,
    OUT_CUBIC,
    IN_OUT_CUBIC,
    IN_SINE,
    OUT_SINE,
    IN_OUT_SINE,
    IN_EXPO,
    OUT_EXPO,
    IN_OUT_EXPO,
    OUT_BACK,
    OUT_BOUNCE,
};

// Eased progress for t in [0, 1]; exactly 0 at or below 0 and exactly 1 at or above 1, so every
// tween lands on its end values whatever its ease.
float EaseValue(Ease ease, float t);

} // namespace platform::tween
