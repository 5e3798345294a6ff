/*
 * Checks EaseValue at and beyond its ends, at points whose results can be worked out by hand, and
 * over sampled ranges for the back and bounce curves. Each test calls the function directly, with
 * no tween or manager involved.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::tween {
namespace {

// The list is kept by hand: an ease left out of it gets no end-point checks.
constexpr Ease ALL_EASES[] = {
    Ease::LINEAR,
    Ease::IN_QUAD,
    Ease::OUT_QUAD,
    Ease::IN_OUT_QUAD,
    Ease::IN_CUBIC,
    Ease::OUT_CUBIC,
    Ease::IN_OUT_CUBIC,
    Ease::IN_SINE,
    Ease::OUT_SINE,
    Ease::IN_OUT_SINE,
    Ease::IN_EXPO,
    Ease::OUT_EXPO,
    Ease::IN_OUT_EXPO,
    Ease::OUT_BACK,
    Ease::OUT_BOUNCE,
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne)
{
    for (Ease ease : ALL_EASES) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The ends are compared exactly, and times outside 0 to 1 must give the same values as the
        // nearest end.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        // No jump at either end.
        EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.02f);
        EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.02f);
    }
}

TEST(EaseTest, ShapesAtKnownPoints)
{
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // IN_OUT_CUBIC at 0.25 is 4 * 0.25^3 = 0.0625, and its mirror at 0.75 is 1 - 0.0625 = 0.9375.
    // The bounce case sits where the first arc touches 1, as 7.5625 * (1 / 2.75)^2 = 1.
    const Case cases[] = {
        {Ease::LINEAR, 0.25f, 0.25f},
        {Ease::IN_QUAD, 0.5f, 0.25f},
        {Ease::OUT_QUAD, 0.5f, 0.75f},
        {Ease::IN_OUT_QUAD, 0.25f, 0.125f},
        {Ease::IN_OUT_QUAD, 0.5f, 0.5f},
        {Ease::IN_OUT_QUAD, 0.75f, 0.875f},
        {Ease::IN_CUBIC, 0.5f, 0.125f},
        {Ease::OUT_CUBIC, 0.5f, 0.875f},
        {Ease::IN_OUT_CUBIC, 0.25f, 0.0625f},
        {Ease::IN_OUT_CUBIC, 0.75f, 0.9375f},
        {Ease::IN_OUT_SINE, 0.5f, 0.5f},
        {Ease::IN_OUT_EXPO, 0.5f, 0.5f},
        {Ease::OUT_BOUNCE, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OutBackOvershootsThenSettles)
{
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, EaseValue(Ease::OUT_BACK, static_cast<float>(i) / 100.0f));
    }
    // The lower bound proves a visible overshoot, the upper one keeps it modest.
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(highest, 1.2f);
}

TEST(EaseTest, OutBounceStaysWithinRange)
{
    for (int i = 0; i <= 100; ++i) {
        const float value = EaseValue(Ease::OUT_BOUNCE, static_cast<float>(i) / 100.0f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

} // namespace
} // namespace platform::tween
