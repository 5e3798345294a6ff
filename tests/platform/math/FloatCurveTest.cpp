/*
 * Checks that a curve built from unsorted keys interpolates linearly between them and keeps its
 * end values outside their range.
 */
#include "platform/math/FloatCurve.h"

#include <gtest/gtest.h>

#include <limits>

using platform::math::FloatCurve;

TEST(FloatCurveTest, JoinsItsKeysWithLinesAndHoldsTheEnds)
{
    // Two keys share 0.5. At 0.25 the line runs from 10 towards the later one's 40, which gives
    // 25, not 15.
    const FloatCurve curve({{1.0f, 30.0f}, {0.0f, 10.0f}, {0.5f, 20.0f}, {0.5f, 40.0f}});
    struct Case {
        float time;
        float value;
    };
    for (const Case c :
        {Case{-1.0f, 10.0f}, Case{0.0f, 10.0f}, Case{0.25f, 25.0f}, Case{0.5f, 40.0f}, Case{0.75f, 35.0f},
            Case{1.0f, 30.0f}, Case{7.0f, 30.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 10.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value);
    }
    EXPECT_EQ(curve.Keys().size(), 3u) << "the later of two keys at one time holds";
    EXPECT_EQ(FloatCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(FloatCurve({{std::numeric_limits<float>::infinity(), 5.0f}, {0.0f, 2.0f}}).Evaluate(9.0f), 2.0f);
}
