/*
 * Turns normalised time into eased progress, with one formula per curve and no state. EaseValue
 * answers both ends before it chooses a formula.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

// Four parabolas that meet at the value 1. N is D squared, so the first reaches 1 at t = 1 / D;
// the others are centred on 1.5 / D, 2.25 / D and 2.625 / D, where they dip to 0.75, 0.9375 and
// 0.984375.
float OutBounce(float t)
{
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) {
        return N * t * t;
    }
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t)
{
    // Some formulas miss the ends: IN_EXPO would give 2^-10, about 0.001, at 0.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    constexpr float PI = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::LINEAR:
        return t;
    case Ease::IN_QUAD:
        return t * t;
    case Ease::OUT_QUAD:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::IN_OUT_QUAD:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::IN_CUBIC:
        return t * t * t;
    case Ease::OUT_CUBIC:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::IN_OUT_CUBIC:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::IN_SINE:
        return 1.0f - std::cos(t * PI / 2.0f);
    case Ease::OUT_SINE:
        return std::sin(t * PI / 2.0f);
    case Ease::IN_OUT_SINE:
        return -(std::cos(PI * t) - 1.0f) / 2.0f;
    case Ease::IN_EXPO:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OUT_EXPO:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::IN_OUT_EXPO:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::OUT_BACK: {
        constexpr float C1 = 1.70158f;
        constexpr float C3 = C1 + 1.0f;
        // Runs from -1 to 0. The curve passes 1 before it settles: t = 0.5 gives about 1.088.
        const float u = t - 1.0f;
        return 1.0f + C3 * u * u * u + C1 * u * u;
    }
    case Ease::OUT_BOUNCE:
        return OutBounce(t);
    }
    return t;
}

} // namespace platform::tween
