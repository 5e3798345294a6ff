/*
 * Drives sequences through a private manager with hand-picked deltas and checks the order of their
 * callbacks, the animated value and the state left behind. Callbacks write to the fixture's log,
 * often with the value at that moment, so one comparison shows both when a step ran and where the
 * tweens stood. Many tests share a two-second kept sequence that starts paused, so they must call
 * Restart, Play or Goto before it moves. The rest build their own, which play from the first
 * update.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

namespace platform::tween {
namespace {

using test::TweenFixture;
using Log = std::vector<std::string>;

// A kept sequence as components keep one: callback at 0, value 0 -> 1 over [0, 1], callback at 1,
// value 1 -> 2 over [1, 2], callback at the end.
std::shared_ptr<Sequence> KeptSequence(TweenFixture& f)
{
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->SetEase(Ease::LINEAR);
    sequence->AppendCallback(f.NoteValue("a"))
        .Append(f.ValueTo(1.0f, 1.0f))
        .AppendCallback(f.NoteValue("b"))
        .Append(f.ValueTo(2.0f, 1.0f))
        .AppendCallback(f.NoteValue("c"));
    // Without auto-kill the sequence stays active after completing, so tests can restart or
    // reverse it. Paused, it logs nothing until a test sets it going.
    sequence->SetAutoKill(false).Pause();
    sequence->OnComplete(f.Note("complete")).OnRewind(f.Note("rewind"));
    return sequence;
}

// Whatever the manager's default ease, the steps of a new sequence keep their times: a pause lasts
// what it says, and a linear tween after it moves linearly.
TEST(SequenceTest, ANewSequenceKeepsItsStepsAtTheirTimes)
{
    TweenFixture f;
    // If the new sequence took this ease, 0.9 s of its 2 s would count as 1 - 0.55^2 = 0.6975 of
    // the way, or 1.395 s, and the value would already be moving.
    f.manager.defaultEase = Ease::OUT_QUAD;
    f.value = 0.0f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendInterval(1.0f).AppendCallback(f.Note("after one second")).Append(f.ValueTo(1.0f, 1.0f));
    f.Step(0.0f);
    f.Step(0.9f);
    EXPECT_TRUE(f.log.empty());
    EXPECT_FLOAT_EQ(f.value, 0.0f);
    // The playhead is now at 1.5 s, half a second into the one-second tween.
    f.Step(0.6f);
    EXPECT_EQ(f.log, (Log{"after one second"}));
    EXPECT_NEAR(f.value, 0.5f, 1e-4f);
}

TEST(SequenceTest, StepsAtTheSameTimeRunInInsertionOrder)
{
    TweenFixture f;
    f.value = 5.0f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->SetEase(Ease::LINEAR);
    // The tween inserted after the callback at 0 captures the value that callback set.
    sequence
        ->InsertCallback(0.0f,
            [&] {
                f.value = 1.0f;
                f.log.push_back("set");
            })
        .Insert(0.0f, f.ValueTo(0.0f, 1.0f))
        .InsertCallback(0.0f, f.NoteValue("after"))
        .InsertCallback(0.5f, f.Note("x"))
        .InsertCallback(0.5f, f.Note("y"))
        .InsertCallback(0.25f, f.Note("early"))
        .InsertCallback(0.5f, f.Note("z"));
    f.Step(0.0f);
    f.Step(1.0f);
    // The value starts at 5, so `after@1` shows that the tween began from the value the callback
    // set. `early` was inserted after `x` and `y` but has the smaller time, so it runs first.
    EXPECT_EQ(f.log, (Log{"set", "after@1.000000", "early", "x", "y", "z"}));
    EXPECT_EQ(f.value, 0.0f);
}

TEST(SequenceTest, OneLargeDeltaRunsEveryStepInOrderAtItsOwnTime)
{
    // The sequence lasts 2 s: the tweens cover [0, 1] and [1.5, 2], with `b` at 1.5 and `mid` at
    // 1.75. The deltas overshoot the end or land exactly on it, and the result must be the same.
    for (float dt : {10.0f, 3.0f, 2.0f}) {
        SCOPED_TRACE(dt);
        TweenFixture f;
        auto sequence = f.manager.CreateSequence(f.life);
        sequence->SetEase(Ease::LINEAR);
        sequence->AppendCallback(f.NoteValue("a"))
            .Append(f.ValueTo(1.0f, 1.0f, Ease::OUT_BACK))
            .AppendInterval(0.5f)
            .AppendCallback(f.NoteValue("b"))
            .Append(f.ValueTo(4.0f, 0.5f))
            .InsertCallback(1.75f, f.NoteValue("mid"))
            .AppendCallback(f.NoteValue("c"));
        sequence->OnComplete(f.NoteValue("complete"));
        f.Step(dt);
        // Each callback sees the value of its own time, not of the end of the update: `mid` is
        // halfway from 1 to 4, hence 2.5. `b` sees exactly 1 although the first tween overshoots
        // on its way.
        EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000", "mid@2.500000", "c@4.000000", "complete@4.000000"}));
        EXPECT_EQ(f.value, 4.0f);
        EXPECT_FALSE(sequence->IsActive());
    }
}

TEST(SequenceTest, RestartRunsTimeZeroStepsOnTheNextUpdate)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Restart();
    EXPECT_TRUE(f.log.empty()) << "not inside Restart";
    f.Step(0.5f);
    EXPECT_EQ(f.log, (Log{"a@0.000000"}));
    EXPECT_FLOAT_EQ(f.value, 0.5f);

    f.log.clear();
    // This time the tweens have already run, so Restart has start values to put back. The callback
    // at 0 still waits for an update.
    sequence->Restart();
    EXPECT_EQ(f.value, 0.0f) << "started tweens go back to their start values at once";
    EXPECT_TRUE(f.log.empty());
    f.Step(0.0f);
    EXPECT_EQ(f.log, (Log{"a@0.000000"})) << "even a zero delta runs them";
    f.Step(0.25f);
    EXPECT_EQ(f.log, (Log{"a@0.000000"})) << "and only once";
}

TEST(SequenceTest, RestartAfterCompletionReplaysEverything)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Play();
    f.Step(5.0f);
    EXPECT_TRUE(sequence->IsComplete());
    // Completion stops playback but does not kill this sequence, which is what lets Restart work
    // below.
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_FALSE(sequence->IsPlaying());
    f.log.clear();
    sequence->Restart();
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(f.value, 0.0f);
    // Six steps make 3 s for a 2 s sequence, so the surplus updates also show that nothing runs
    // twice.
    f.Step(0.5f, 6);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000", "c@2.000000", "complete"}));
}

TEST(SequenceTest, PlayingBackwardsRunsCallbacksInMirrorOrderAndRewinds)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Play();
    f.Step(2.0f);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000", "c@2.000000", "complete"}));

    f.log.clear();
    sequence->PlayBackwards();
    EXPECT_TRUE(sequence->IsPlaying());
    // Moves from 2.0 to 1.5. `c` is logged with value 2, so it runs before the tweens move back.
    f.Step(0.5f);
    EXPECT_EQ(f.log, (Log{"c@2.000000"})) << "leaving the end backwards runs the end's steps";
    EXPECT_FLOAT_EQ(f.value, 1.5f);
    // Landing exactly on a callback's time is enough to run it, here `b` at 1.0.
    f.Step(0.5f);
    EXPECT_EQ(f.log, (Log{"c@2.000000", "b@1.000000"}));
    f.Step(5.0f);
    EXPECT_EQ(f.log, (Log{"c@2.000000", "b@1.000000", "a@0.000000", "rewind"}));
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_TRUE(sequence->IsActive()) << "rewinding never kills";

    f.log.clear();
    sequence->PlayForward();
    // The rewound sequence counts as being before its time-zero steps, so `a` runs again.
    f.Step(1.5f);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000"}));
}

TEST(SequenceTest, SameTimeStepsRunInReverseOrderBackwards)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendInterval(0.5f)
        .InsertCallback(0.25f, f.Note("1"))
        .InsertCallback(0.25f, f.Note("2"))
        .InsertCallback(0.25f, f.Note("3"));
    // The first update completes the sequence, and only an active one can be played backwards
    // afterwards.
    sequence->SetAutoKill(false);
    f.Step(1.0f);
    sequence->PlayBackwards();
    f.Step(1.0f);
    EXPECT_EQ(f.log, (Log{"1", "2", "3", "3", "2", "1"}));
}

TEST(SequenceTest, TurningBackMidwayDoesNotRepeatTheLastCallback)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Play();
    f.Step(1.0f);
    // The playhead stands exactly on `b`, which has just run, so leaving it backwards does not run
    // it again. This differs from leaving the completed end, where `c` does run again.
    sequence->PlayBackwards();
    f.Step(0.5f);
    sequence->PlayForward();
    f.Step(0.25f);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000"}));
    EXPECT_FLOAT_EQ(f.value, 0.75f);
    // From 0.75 to 1.25 the playhead crosses 1.0 anew, so this second `b` is right.
    f.Step(0.5f);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000", "b@1.000000"}));
}

TEST(SequenceTest, BackwardsFromTheMiddleOfAForwardRun)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Restart();
    f.Step(1.5f);
    f.log.clear();
    sequence->PlayBackwards();
    // Only 1.5 s lie behind the playhead, so the update stops at the start. `c` is missing because
    // the forward run never reached it.
    f.Step(2.0f);
    EXPECT_EQ(f.log, (Log{"b@1.000000", "a@0.000000", "rewind"}));
    EXPECT_EQ(f.value, 0.0f);
}

TEST(SequenceTest, PauseKeepsThePlayhead)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Restart();
    f.Step(0.5f);
    sequence->Pause();
    EXPECT_FALSE(sequence->IsPlaying());
    f.Step(5.0f);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
    sequence->Play();
    // The 5 s spent paused do not count: 0.5 + 0.75 = 1.25.
    f.Step(0.75f);
    EXPECT_FLOAT_EQ(f.value, 1.25f);
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000"}));
}

TEST(SequenceTest, EmptySequenceCompletesOnItsNextUpdate)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->OnComplete(f.Note("complete"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.0f);
    // A delta of zero is enough, since there is no time to cover. With auto-kill left on,
    // completing also ends the sequence, while the handle can still be queried.
    f.Step(0.0f);
    EXPECT_EQ(f.log, (Log{"complete"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST(SequenceTest, CallbackOnlySequenceRunsItsCallbacksOnce)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendCallback(f.Note("a")).AppendCallback(f.Note("b"));
    sequence->OnComplete(f.Note("complete"));
    f.Step(0.016f, 3);
    EXPECT_EQ(f.log, (Log{"a", "b", "complete"}));
}

TEST(SequenceTest, BuildingOperationsPlaceStepsInTime)
{
    TweenFixture f;
    float other = 0.0f;
    auto otherTween = f.manager.To<float>(
        f.life, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    otherTween->SetEase(Ease::LINEAR);
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->SetEase(Ease::LINEAR);
    auto delayed = f.ValueTo(1.0f, 0.5f);
    delayed->SetDelay(0.25f);
    // Before the prepend, `delayed` is appended at 0.5 and moves over [0.75, 1.25], the joined
    // tween covers [0.5, 1.5] and `end` sits at 1.5. The prepend shifts each step by 1 s,
    // callbacks included, and the zero-length one changes nothing.
    sequence->AppendInterval(0.5f)
        .Append(delayed)                      // [1.75, 2.25] after the prepend below
        .Join(otherTween)                     // [1.5, 2.5]: where the append began, its delay aside
        .AppendCallback(f.Note("end"))        // 2.5
        .InsertCallback(0.0f, f.Note("zero")) // 1.0
        .PrependInterval(1.0f)
        .PrependInterval(0.0f);
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);
    f.Step(1.25f);
    EXPECT_EQ(f.log, (Log{"zero"}));
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_EQ(other, 0.0f);
    // At 2.0 s the delayed tween is 0.25 s into its 0.5 s and the joined one 0.5 s into its 1 s,
    // so both are at half.
    f.Step(0.75f);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    f.Step(0.5f);
    EXPECT_EQ(f.log, (Log{"zero", "end"}));
    EXPECT_EQ(f.value, 1.0f);
    EXPECT_EQ(other, 1.0f);
}

TEST(SequenceTest, AdditionsAfterItStartedAreIgnored)
{
    TweenFixture f;
    f.manager.defaultEase = Ease::OUT_QUAD;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendInterval(1.0f);
    // The first update fixes the contents, so the calls below change neither the steps nor the
    // duration.
    f.Step(0.1f);
    sequence->AppendCallback(f.Note("late")).AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.0f);
    f.Step(1.0f);
    EXPECT_TRUE(f.log.empty());
}

TEST(SequenceTest, NestedTweensMoveOnlyWithTheirSequence)
{
    TweenFixture f;
    auto inner = f.ValueTo(1.0f, 1.0f);
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->Append(inner).SetAutoKill(false).Pause();
    f.Step(0.5f);
    EXPECT_EQ(f.value, 0.0f);
    // The count is 1 because a tween inside a sequence is no longer counted by the manager on its
    // own.
    EXPECT_EQ(f.manager.ActiveCount(), 1u);
    sequence->Play();
    f.Step(0.5f);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
}

TEST(SequenceTest, NestedSequenceRunsItsCallbacksInBothDirections)
{
    TweenFixture f;
    auto inner = f.manager.CreateSequence(f.life);
    inner->AppendInterval(0.5f).AppendCallback(f.Note("inner")).AppendInterval(0.5f);
    auto outer = f.manager.CreateSequence(f.life);
    outer->AppendCallback(f.Note("outer0")).Append(inner).AppendCallback(f.Note("outer1"));
    outer->SetAutoKill(false);
    // Eight steps make 2 s, past the end of the one-second outer sequence, so it must be complete
    // before it is turned round.
    f.Step(0.25f, 8);
    EXPECT_EQ(f.log, (Log{"outer0", "inner", "outer1"}));
    outer->PlayBackwards();
    f.Step(3.0f);
    EXPECT_EQ(f.log, (Log{"outer0", "inner", "outer1", "outer1", "inner", "outer0"}));
}

TEST(SequenceTest, YoyoSequenceEndsOnItsStartAfterEvenLoops)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    // One pass lasts 1 s. At 0.75 s the second tween is halfway from 1 to 3. At 1.5 s the second
    // pass is halfway back, at the joint between the tweens, where the value is 1.
    sequence->Append(f.ValueTo(1.0f, 0.5f)).Append(f.ValueTo(3.0f, 0.5f)).SetLoops(2, LoopType::YOYO);
    f.Step(0.75f);
    EXPECT_FLOAT_EQ(f.value, 2.0f);
    f.Step(0.75f);
    EXPECT_FLOAT_EQ(f.value, 1.0f);
    f.Step(0.1f, 10);
    EXPECT_EQ(f.value, 0.0f);
    EXPECT_FALSE(sequence->IsActive());
}

TEST(SequenceTest, RestartLoopsReplayTheirCallbacksEachLoop)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->AppendCallback(f.NoteValue("start")).Append(f.ValueTo(1.0f, 1.0f)).SetLoops(3);
    sequence->OnComplete(f.Note("complete"));
    f.Step(0.5f, 7);
    // Each pass logs `start` at 0, so the value is put back before the callback of the new pass
    // runs.
    EXPECT_EQ(f.log, (Log{"start@0.000000", "start@0.000000", "start@0.000000", "complete"}));
    EXPECT_EQ(f.value, 1.0f);
}

TEST(SequenceTest, SequenceEaseReshapesItsTweensButNotItsCallbacks)
{
    TweenFixture f;
    auto sequence = f.manager.CreateSequence(f.life);
    sequence->Append(f.ValueTo(1.0f, 1.0f)).InsertCallback(0.5f, f.NoteValue("half")).SetEase(Ease::IN_QUAD);
    f.Step(0.5f);
    // At 0.5 s the eased position is 0.5^2 = 0.25, which is where the tween stands. The callback
    // keeps its unshaped time, or it would wait until about 0.71 s.
    EXPECT_EQ(f.log, (Log{"half@0.250000"}));
    f.Step(0.5f);
    EXPECT_EQ(f.value, 1.0f);
}

TEST(SequenceTest, CompleteRunsTheRemainingSteps)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    sequence->Restart();
    f.Step(0.5f);
    // The remaining callbacks run inside this call, in order and with the values of their own
    // times, without another update.
    sequence->Complete();
    EXPECT_EQ(f.log, (Log{"a@0.000000", "b@1.000000", "c@2.000000", "complete"}));
    EXPECT_EQ(f.value, 2.0f);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST(SequenceTest, GotoPlacesTheTweensWithoutCallbacks)
{
    TweenFixture f;
    auto sequence = KeptSequence(f);
    // The jump crosses both tweens, so the second must still begin from the first one's end value
    // to give 1.5.
    sequence->Goto(1.5f);
    EXPECT_FLOAT_EQ(f.value, 1.5f);
    EXPECT_TRUE(f.log.empty());
    // The second argument sets the sequence playing from the new place. The update below then runs
    // `b` as it crosses 1.0, while `a` stays skipped.
    sequence->Goto(0.5f, true);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
    f.Step(1.0f);
    EXPECT_EQ(f.log, (Log{"b@1.000000"}));
    EXPECT_FLOAT_EQ(f.value, 1.5f);
}

TEST(SequenceTest, DelayedCallRunsOnceAfterItsTime)
{
    TweenFixture f;
    auto call = f.manager.DelayedCall(f.life, 0.5f, f.Note("called"));
    f.Step(0.25f);
    EXPECT_TRUE(f.log.empty());
    f.Step(0.25f);
    EXPECT_EQ(f.log, (Log{"called"}));
    // Further updates must not call it again, though the handle is still held.
    f.Step(1.0f);
    EXPECT_EQ(f.log, (Log{"called"}));
    EXPECT_FALSE(call->IsActive());
}

} // namespace
} // namespace platform::tween
