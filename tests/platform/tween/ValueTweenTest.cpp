/*
 * Exercises single value tweens: where they start, how they interpolate, loop and report time, and
 * what the playback controls do to the value and the callbacks. A tween reads its start through
 * the getter when it begins, not when it is made, and writes each new value through the setter.
 * The tests therefore change the value beforehand or between calls and read it back after each
 * step. Tweens are killed on completion by default, so tests that replay one turn auto-kill off
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenTestSupport.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"

namespace platform::tween {
namespace {

using test::TweenFixture;

TEST(ValueTweenTest, MovesFromTheCapturedValueAndLandsExactlyOnTheEnd)
{
    for (Ease ease : {Ease::LINEAR, Ease::OUT_QUAD, Ease::IN_OUT_CUBIC, Ease::OUT_BACK, Ease::OUT_BOUNCE}) {
        SCOPED_TRACE(static_cast<int>(ease));
        TweenFixture f;
        f.value = 2.0f;
        auto tween = f.ValueTo(0.3f, 0.7f, ease);
        f.Step(0.1f, 3);
        // The start was read when the tween began and stays 2 while the value moves.
        EXPECT_EQ(tween->StartValue(), 2.0f);
        f.Step(0.1f, 10);
        // An exact comparison, because computing 2 + (0.3 - 2) in floats can miss 0.3 by a
        // rounding error. Ten more steps take the 0.7 s tween well past its end.
        EXPECT_EQ(f.value, 0.3f);
        EXPECT_FALSE(tween->IsActive());
    }
}

TEST(ValueTweenTest, LinearMidpoints)
{
    TweenFixture f;
    f.ValueTo(10.0f, 1.0f);
    f.Step(0.25f);
    EXPECT_FLOAT_EQ(f.value, 2.5f);
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 7.5f);
}

TEST(ValueTweenTest, FromRelativeAndDelay)
{
    struct Case {
        const char* name;
        bool from;
        bool relative;
        float delay;
        float afterHalf;
        float atEnd;
    };
    // Value starts at 4; the tween is To(2) over 1 s, updated 0.5 s past its delay, then to its end.
    const Case cases[] = {
        {"plain", false, false, 0.0f, 3.0f, 2.0f},
        {"from", true, false, 0.0f, 1.0f, 2.0f},
        {"relative", false, true, 0.0f, 5.0f, 6.0f},
        {"from relative", true, true, 0.0f, 1.0f, 2.0f},
        {"delayed", false, false, 0.5f, 3.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenFixture f;
        f.value = 4.0f;
        auto tween = f.ValueTo(2.0f, 1.0f);
        if (c.from) {
            tween->From(0.0f);
        }
        tween->SetRelative(c.relative);
        tween->SetDelay(c.delay);
        if (c.delay > 0.0f) {
            // Stops 0.25 s short of the delay's end, then uses up the rest, so the half-second
            // steps below begin right at the start of the movement.
            f.Step(c.delay - 0.25f);
            EXPECT_EQ(f.value, 4.0f) << "untouched during the delay";
            f.Step(0.25f);
        }
        f.Step(0.5f);
        EXPECT_FLOAT_EQ(f.value, c.afterHalf);
        f.Step(0.5f);
        EXPECT_FLOAT_EQ(f.value, c.atEnd);
    }
}

TEST(ValueTweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade)
{
    TweenFixture f;
    f.value = 1.0f;
    auto tween = f.ValueTo(0.0f, 1.0f);
    tween->SetDelay(0.5f);
    // This change during the delay must count: halfway from 3 to 0 is 1.5, while a start read at
    // creation would give 0.5.
    f.value = 3.0f;
    f.Step(0.5f);
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 1.5f);
}

TEST(ValueTweenTest, VectorValuesInterpolatePerComponent)
{
    TweenManager manager;
    const engine::LifeToken owner;
    math::Vec2 anchor{0.0f, 1.0f};
    manager
        .To<math::Vec2>(
            owner, [&] { return anchor; }, [&](math::Vec2 v) { anchor = v; }, math::Vec2{1.0f, 0.0f}, 1.0f)
        ->SetEase(Ease::LINEAR);
    math::Vec4 colour{1.0f, 1.0f, 1.0f, 0.0f};
    manager
        .To<math::Vec4>(
            owner, [&] { return colour; }, [&](math::Vec4 v) { colour = v; }, math::Vec4{0.0f, 0.5f, 1.0f, 1.0f}, 2.0f)
        ->SetEase(Ease::LINEAR);
    // The anchor is at half of its 1 s and the colour at a quarter of its 2 s, so its second
    // component is 1 - 0.5 / 4 = 0.875. These fractions are exact in binary, which allows exact
    // comparison.
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(anchor, (math::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(colour, (math::Vec4{0.75f, 0.875f, 1.0f, 0.25f}));
    manager.Update(2.0f, 2.0f);
    EXPECT_EQ(anchor, (math::Vec2{1.0f, 0.0f}));
    EXPECT_EQ(colour, (math::Vec4{0.0f, 0.5f, 1.0f, 1.0f}));
}

TEST(ValueTweenTest, ZeroDurationCompletesOnItsNextUpdate)
{
    TweenFixture f;
    auto tween = f.ValueTo(5.0f, 0.0f);
    tween->OnComplete(f.Note("complete"));
    // Even a tween without duration leaves the value alone until the manager updates.
    EXPECT_EQ(f.value, 0.0f);
    f.Step(0.0f);
    EXPECT_EQ(f.value, 5.0f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(tween->IsActive());
}

TEST(ValueTweenTest, LoopsEndWhereTheirTypeSays)
{
    struct Case {
        int loops;
        LoopType type;
        float endValue;
    };
    // RESTART ends on the end value whatever the count. YOYO turns round each loop, so an even
    // count finishes on the start value.
    const Case cases[] = {
        {1, LoopType::RESTART, 1.0f},
        {3, LoopType::RESTART, 1.0f},
        {2, LoopType::YOYO, 0.0f},
        {4, LoopType::YOYO, 0.0f},
        {3, LoopType::YOYO, 1.0f},
    };
    for (const Case& c : cases) {
        // A loop lasts 0.5 s: 0.1 takes several updates per loop, 0.3 crosses loop borders in
        // mid-update, and 10 covers the whole tween at once. The outcome must not depend on the
        // step.
        for (float dt : {0.1f, 0.3f, 10.0f}) {
            SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type) << ", dt " << dt);
            TweenFixture f;
            auto tween = f.ValueTo(1.0f, 0.5f);
            tween->SetLoops(c.loops, c.type).OnComplete(f.Note("complete"));
            f.Step(dt, 100);
            EXPECT_EQ(f.value, c.endValue);
            EXPECT_EQ(f.log.size(), 1u);
            EXPECT_EQ(tween->CompletedLoops(), c.loops);
        }
    }
}

TEST(ValueTweenTest, YoyoGoesBackwardsInOddLoops)
{
    TweenFixture f;
    f.ValueTo(1.0f, 1.0f)->SetLoops(2, LoopType::YOYO);
    f.Step(0.75f);
    EXPECT_FLOAT_EQ(f.value, 0.75f);
    // At 1.25 s the second loop is 0.25 s in and running backwards, so the value is 0.75 again.
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 0.75f);
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 0.25f);
}

TEST(ValueTweenTest, InfiniteLoopsNeverComplete)
{
    TweenFixture f;
    auto tween = f.ValueTo(1.0f, 0.5f);
    tween->SetLoops(-1).OnComplete(f.Note("complete"));
    // 1001 steps of 0.2 s make 200.2 s: 400 loops of 0.5 s and 0.2 s more, which is 0.4 of a loop.
    // The tolerance below allows for the summed rounding.
    f.Step(0.2f, 1001);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_TRUE(f.log.empty());
    EXPECT_TRUE(std::isinf(tween->Duration()));
    EXPECT_NEAR(f.value, 0.4f, 1e-3f);
    EXPECT_EQ(tween->CompletedLoops(), 400);
    tween->Complete();
    EXPECT_TRUE(tween->IsActive()) << "Complete ignores infinite loops";
}

TEST(ValueTweenTest, TimeQueries)
{
    TweenFixture f;
    auto tween = f.ValueTo(1.0f, 2.0f);
    tween->SetLoops(2).SetDelay(1.0f);
    // Two loops of 2 s: the delay is not part of the duration. Passing false asks for a single
    // loop.
    EXPECT_FLOAT_EQ(tween->Duration(), 4.0f);
    EXPECT_FLOAT_EQ(tween->Duration(false), 2.0f);
    EXPECT_FLOAT_EQ(tween->Delay(), 1.0f);
    f.Step(1.5f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
    f.Step(2.0f);
    // 3.5 s minus the 1 s delay is 2.5 s, or 0.5 s into the second loop: 2.5 / 4 = 0.625 of the
    // whole and 0.5 / 2 = 0.25 of the loop.
    EXPECT_FLOAT_EQ(tween->Elapsed(), 2.5f);
    EXPECT_FLOAT_EQ(tween->Elapsed(false), 0.5f);
    EXPECT_FLOAT_EQ(tween->ElapsedPercentage(), 0.625f);
    EXPECT_FLOAT_EQ(tween->ElapsedPercentage(false), 0.25f);
    EXPECT_EQ(tween->CompletedLoops(), 1);
}

TEST(ValueTweenTest, CompleteJumpsToTheEndAndKills)
{
    TweenFixture f;
    auto tween = f.ValueTo(3.0f, 1.0f);
    tween->OnComplete(f.Note("complete")).OnKill(f.Note("kill"));
    f.Step(0.25f);
    tween->Complete();
    EXPECT_EQ(f.value, 3.0f);
    // Both callbacks run inside Complete, completion before the kill.
    EXPECT_EQ(f.log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(tween->IsActive());
}

TEST(ValueTweenTest, GotoSetsTheValueSilently)
{
    TweenFixture f;
    auto tween = f.ValueTo(4.0f, 2.0f);
    tween->SetAutoKill(false).OnUpdate(f.Note("update")).OnComplete(f.Note("complete"));
    tween->Goto(0.5f);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
    // Goto leaves the tween paused unless its second argument is true.
    EXPECT_FALSE(tween->IsPlaying());
    tween->Goto(2.0f);
    EXPECT_EQ(f.value, 4.0f);
    // Jumping to the end marks the tween complete but runs no OnComplete, as the empty log below
    // shows.
    EXPECT_TRUE(tween->IsComplete());
    tween->Goto(1.0f, true);
    EXPECT_FLOAT_EQ(f.value, 2.0f);
    EXPECT_TRUE(f.log.empty());
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 3.0f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"update"}));
}

TEST(ValueTweenTest, RestartPlaysFromTheFirstStartValueAgain)
{
    TweenFixture f;
    f.value = 1.0f;
    auto tween = f.ValueTo(0.0f, 1.0f);
    tween->SetAutoKill(false).OnStart(f.Note("start")).OnComplete(f.Note("complete"));
    f.Step(2.0f);
    EXPECT_EQ(f.value, 0.0f);
    // Restart must ignore this outside change and go back to the start value first captured, which
    // is 1.
    f.value = 0.5f;
    tween->Restart();
    EXPECT_EQ(f.value, 1.0f) << "back on its start at once";
    f.Step(0.25f);
    EXPECT_FLOAT_EQ(f.value, 0.75f);
    f.Step(1.0f);
    // OnStart ran just the first time, although the tween completed twice.
    EXPECT_EQ(f.log, (std::vector<std::string>{"start", "complete", "complete"}));
    EXPECT_TRUE(tween->IsActive());
}

TEST(ValueTweenTest, PlayBackwardsFiresRewindAtTheStartNotComplete)
{
    TweenFixture f;
    auto tween = f.ValueTo(2.0f, 1.0f);
    tween->SetAutoKill(false).OnComplete(f.Note("complete")).OnRewind(f.Note("rewind"));
    f.Step(0.5f);
    tween->PlayBackwards();
    EXPECT_TRUE(tween->IsBackwards());
    f.Step(0.25f);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
    // Only 0.25 s are left before the start, so the tween stops there and fires the rewind
    // callback once.
    f.Step(1.0f);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(f.log, (std::vector<std::string>{"rewind"}));
    tween->PlayBackwards();
    f.Step(1.0f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"rewind"})) << "backwards from the start does nothing";
    // Reaching the start did not kill the tween, so it can play forward and complete as usual.
    tween->PlayForward();
    f.Step(1.0f);
    EXPECT_EQ(f.value, 2.0f);
    EXPECT_EQ(f.log, (std::vector<std::string>{"rewind", "complete"}));
    EXPECT_TRUE(tween->IsActive());
}

TEST(ValueTweenTest, PauseStopsAndPlayResumes)
{
    TweenFixture f;
    auto tween = f.ValueTo(1.0f, 1.0f);
    f.Step(0.25f);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 0.25f);
    tween->Play();
    // The 0.5 s spent paused are not made up: 0.25 + 0.5 = 0.75.
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 0.75f);
}

} // namespace
} // namespace platform::tween
