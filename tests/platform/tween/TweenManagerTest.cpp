/*
 * Covers what the manager does across tweens: scaling time, updating a list that callbacks change
 * while it runs, killing by target, id or owner, and counting what is left. Most tests build
 * tweens through the fixture, step the manager by hand and then compare the log, the value and the
 * counts. Kills and completions act at once, whereas dropping a killed tween's callbacks waits for
 * the next update, so several tests step once more before their last check.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

namespace platform::tween {
namespace {

using test::TweenFixture;
using Log = std::vector<std::string>;

TEST(TweenManagerTest, TimeScalesCombine)
{
    struct Case {
        const char* name;
        bool ignoreTimeScale;
        float managerScale;
        float expected;
    };
    // One update with a scaled delta of 0.05 and an unscaled delta of 0.1, over a 1 s tween.
    const Case cases[] = {
        {"scaled", false, 1.0f, 0.05f},
        {"unscaled", true, 1.0f, 0.1f},
        {"scaled, library scale 10", false, 10.0f, 0.5f},
        {"unscaled, library scale 10", true, 10.0f, 1.0f},
        {"library scale 0", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenFixture f;
        f.manager.timeScale = c.managerScale;
        f.ValueTo(1.0f, 1.0f)->SetIgnoreTimeScale(c.ignoreTimeScale);
        // The manager's scale multiplies whichever delta the tween uses: 0.05 * 10 = 0.5 for the
        // scaled one and 0.1 * 10 = 1 for the unscaled one.
        f.manager.Update(0.05f, 0.1f);
        EXPECT_FLOAT_EQ(f.value, c.expected);
    }
}

TEST(TweenManagerTest, TimeScaleChangedInsideASequenceAppliesFromTheNextUpdate)
{
    // The start-up fade: a pause at ten-fold speed, the scale back to 1, a second pause.
    TweenFixture f;
    // The deltas are sums of powers of two, so the positions 0.625, 1.25, 1.75 and 2.0 are exact
    // and the last update lands right on the final callback.
    f.manager.timeScale = 10.0f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendInterval(1.0f)
        .AppendCallback([&] { f.manager.timeScale = 1.0f; })
        .AppendInterval(1.0f)
        .AppendCallback(f.Note("faded"));
    f.Step(0.0625f);
    EXPECT_EQ(f.manager.timeScale, 10.0f);
    // This update crosses the pause and carries the rest of its ten-fold delta on to 1.25.
    f.Step(0.0625f);
    EXPECT_EQ(f.manager.timeScale, 1.0f);
    f.Step(0.5f);
    EXPECT_TRUE(f.log.empty());
    f.Step(0.25f);
    EXPECT_EQ(f.log, (Log{"faded"}));
}

TEST(TweenManagerTest, KillingInsideCallbacksIsSafe)
{
    enum class Victim { SELF, OTHER_LATER, OTHER_EARLIER };
    for (Victim victim : {Victim::SELF, Victim::OTHER_LATER, Victim::OTHER_EARLIER}) {
        SCOPED_TRACE(static_cast<int>(victim));
        TweenFixture f;
        float otherValue = 0.0f;
        // The two plain tweens are made before and after the sequence, so that the victim can
        // stand on either side of the one being updated.
        std::shared_ptr<Tween> earlier = f.manager.To<float>(
            f.life, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
        std::shared_ptr<Sequence> sequence = f.manager.CreateSequence(f.life);
        std::shared_ptr<Tween> later = f.manager.To<float>(
            f.life, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f);
        // A raw pointer keeps the callback from owning its victim, so the manager really is the
        // last owner once the handles are reset.
        Tween* target
            = victim == Victim::SELF ? sequence.get() : (victim == Victim::OTHER_LATER ? later.get() : earlier.get());
        sequence->AppendCallback(f.Note("before"))
            .AppendCallback([&f, target] {
                f.log.push_back("kill");
                target->Kill();
            })
            .AppendCallback(f.Note("after"));
        sequence->OnComplete(f.Note("complete")).OnKill(f.Note("onKill"));
        // The manager alone keeps the sequence from here.
        sequence.reset();
        later.reset();
        earlier.reset();
        f.Step(0.1f, 3);
        if (victim == Victim::SELF) {
            // Killing itself stops the sequence at once: the later callback and OnComplete are
            // skipped, and OnKill runs a single time. The two one-second tweens are still going
            // after 0.3 s.
            EXPECT_EQ(f.log, (Log{"before", "kill", "onKill"}));
            EXPECT_EQ(f.manager.ActiveCount(), 2u);
        } else {
            // The sequence finishes and is killed by completion, which leaves just the plain tween
            // that was not the victim.
            EXPECT_EQ(f.log, (Log{"before", "kill", "after", "complete", "onKill"}));
            EXPECT_EQ(f.manager.ActiveCount(), 1u);
        }
    }
}

TEST(TweenManagerTest, TweensStartedInsideACallbackMoveFromTheNextUpdate)
{
    TweenFixture f;
    std::shared_ptr<ValueTween<float>> started;
    f.manager.DelayedCall(f.life, 0.0f, [&] {
        // Enough new tweens to make the manager's list grow while it runs.
        for (int i = 0; i < 64; ++i) {
            f.manager.DelayedCall(f.life, 0.0f, f.Note("inner"));
        }
        // Had the new tween moved in the update that created it, the value would be 0.25 after the
        // first step instead of the second.
        started = f.ValueTo(1.0f, 1.0f);
    });
    f.Step(0.25f);
    ASSERT_TRUE(started);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_TRUE(f.log.empty());
    f.Step(0.25f);
    EXPECT_FLOAT_EQ(f.value, 0.25f);
    EXPECT_EQ(f.log.size(), 64u);
}

TEST(TweenManagerTest, RestartAndCompleteFromInsideTheirOwnCallbacks)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    int passes = 0;
    // A shared pointer captured by the sequence's own callback would form a cycle and keep the
    // sequence alive.
    Sequence* raw = sequence.get();
    sequence->AppendCallback(f.Note("start"))
        .AppendInterval(1.0f)
        .AppendCallback([&] {
            f.log.push_back("middle");
            if (++passes == 1) {
                raw->Restart();
            } else {
                raw->Complete();
            }
        })
        .AppendInterval(1.0f)
        .AppendCallback(f.Note("end"));
    sequence->OnComplete(f.Note("complete"));
    f.Step(5.0f);
    EXPECT_EQ(f.log, (Log{"start", "middle"})) << "the rest of that update's movement is dropped";
    // The second update starts from 0 again, so `start` and `middle` repeat. This time Complete
    // runs the remaining `end` before the completion callback.
    f.Step(5.0f);
    EXPECT_EQ(f.log, (Log{"start", "middle", "start", "middle", "end", "complete"}));
    EXPECT_FALSE(sequence->IsActive());
}

// A tween of a scene object is covered with the engine (TweenDrivingTest).
TEST(TweenManagerTest, TweensDieSilentlyWithTheirOwner)
{
    TweenFixture f;
    auto owner = std::make_shared<int>(0);
    auto tween = f.manager.To<float>(
        owner, [&f] { return f.value; }, [&f](float v) { f.value = v; }, 1.0f, 1.0f);
    tween->SetEase(Ease::LINEAR);
    tween->OnUpdate(f.Note("update")).OnComplete(f.Note("complete")).OnKill(f.Note("kill"));
    f.Step(0.25f);
    // The tween notices the loss of its owner in the next update. It then leaves the value at 0.25
    // and runs no callback, not even OnKill.
    owner.reset();
    f.Step(0.25f);
    EXPECT_EQ(f.log, (Log{"update"}));
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FLOAT_EQ(f.value, 0.25f);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(TweenManagerTest, KillByTargetAndId)
{
    TweenFixture f;
    // Only the addresses matter here: they serve as the targets to kill by.
    int a = 0;
    int b = 0;
    auto first = f.ValueTo(1.0f, 1.0f);
    first->SetTarget(&a).SetId("fade").OnComplete(f.Note("first"));
    auto second = f.ValueTo(1.0f, 1.0f);
    second->SetTarget(&a).OnComplete(f.Note("second"));
    auto third = f.ValueTo(1.0f, 1.0f);
    third->SetTarget(&b).SetId("fade").OnComplete(f.Note("third"));
    auto fourth = f.ValueTo(1.0f, 1.0f);
    fourth->SetTarget(&b);

    EXPECT_EQ(f.manager.KillByTarget(&a), 2);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    // `first` has the same id but is already dead, so only `third` is counted. Passing true
    // completes it, which brings the value to 1.
    EXPECT_EQ(f.manager.KillById("fade", true), 1);
    EXPECT_EQ(f.log, (Log{"third"})) << "completed before it died";
    EXPECT_EQ(f.value, 1.0f);
    EXPECT_EQ(f.manager.KillById("fade"), 0);
    EXPECT_TRUE(fourth->IsActive());
    EXPECT_EQ(f.manager.KillAll(), 1);
    f.Step(0.1f);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
}

TEST(TweenManagerTest, KillWithOrWithoutCompleting)
{
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TweenFixture f;
        auto sequence = f.manager.CreateSequence(f.life);
        sequence->Append(f.ValueTo(1.0f, 1.0f)).AppendCallback(f.Note("end"));
        sequence->SetAutoKill(false).OnComplete(f.Note("complete")).OnKill(f.Note("kill"));
        f.Step(0.5f);
        sequence->Kill(complete);
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_FALSE(sequence->IsPlaying());
        // A killed tween cannot be revived: Restart and the update after it must add nothing to
        // the log or the value.
        sequence->Restart();
        f.Step(1.0f);
        if (complete) {
            EXPECT_EQ(f.log, (Log{"end", "complete", "kill"}));
            EXPECT_EQ(f.value, 1.0f);
        } else {
            EXPECT_EQ(f.log, (Log{"kill"}));
            EXPECT_FLOAT_EQ(f.value, 0.5f);
        }
    }
}

TEST(TweenManagerTest, CallbacksAreReleasedOnceTheManagerDropsAKilledTween)
{
    TweenFixture f;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    auto tween = f.ValueTo(1.0f, 1.0f);
    tween->OnComplete([token] {});
    token.reset();
    tween->Kill();
    // Kill alone keeps the callback and what it captured. The next update releases it, even with a
    // zero delta and although `tween` is still held.
    EXPECT_FALSE(watch.expired());
    f.Step(0.0f);
    EXPECT_TRUE(watch.expired());
}

TEST(TweenManagerTest, ResetDropsEverythingSilently)
{
    TweenFixture f;
    f.manager.timeScale = 10.0f;
    auto tween = f.ValueTo(1.0f, 1.0f);
    tween->OnKill(f.Note("kill")).OnComplete(f.Note("complete"));
    f.manager.Reset();
    EXPECT_FALSE(tween->IsActive());
    // Reset also puts the time scale back to 1, and unlike Kill it does not run OnKill.
    EXPECT_EQ(f.manager.timeScale, 1.0f);
    EXPECT_EQ(f.manager.ActiveCount(), 0u);
    f.Step(1.0f);
    EXPECT_TRUE(f.log.empty());
}

TEST(TweenManagerTest, PlayingCountFollowsPauseAndCompletion)
{
    TweenFixture f;
    auto kept = f.ValueTo(1.0f, 1.0f);
    kept->SetAutoKill(false);
    auto paused = f.ValueTo(1.0f, 1.0f);
    paused->Pause();
    EXPECT_EQ(f.manager.PlayingCount(), 1u);
    EXPECT_EQ(f.manager.ActiveCount(), 2u);
    // `kept` completes without auto-kill, so it stops playing but stays active, as the paused
    // tween does.
    f.Step(2.0f);
    EXPECT_EQ(f.manager.PlayingCount(), 0u);
    EXPECT_EQ(f.manager.ActiveCount(), 2u);
}

} // namespace
} // namespace platform::tween
