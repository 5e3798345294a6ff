/*
 * Builds a timeline of steps sorted by start time and moves a playhead over it in either
 * direction. The adding methods share CanAdd and AddStep, which keep the duration at the furthest
 * step end, while lastStart remembers where Join places its tween. ApplyLocal then walks from one
 * step time to the next, giving tweens the eased time and choosing due steps by the plain one. A
 * false result from a step ends the pass at once.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

Sequence::Sequence(Ease ease, bool autoKill) : Tween(ease, autoKill)
{}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween)
{
    AddTween(duration, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween)
{
    AddTween(lastStart, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween)
{
    AddTween(std::max(0.0, static_cast<double>(time)), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (CanAdd()) {
        // No step is stored for an interval, but Join can still run beside it: with a duration of
        // 2, adding 1 second makes it 3 and a joined tween starts at 2.
        lastStart = duration;
        duration += std::max(0.0, static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (CanAdd()) {
        const double shift = std::max(0.0, static_cast<double>(seconds));
        // An equal shift for each step keeps the list sorted, and lastStart moves along so that a
        // later Join still meets its step.
        for (Step& step : steps) {
            step.start += shift;
        }
        duration += shift;
        lastStart += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback)
{
    return InsertCallback(static_cast<float>(duration), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, Callback callback)
{
    if (CanAdd()) {
        Step step;
        step.start = std::max(0.0, static_cast<double>(time));
        step.callback = std::move(callback);
        lastStart = step.start;
        AddStep(std::move(step));
    }
    return *this;
}

// Adding while playing would move steps under a running pass and change a timeline already
// partly played; a tween that already moved on its own cannot be placed either.
bool Sequence::CanAdd() const
{
    return !Started() && IsActive();
}

void Sequence::AddTween(double at, std::shared_ptr<Tween> tween)
{
    // The parent check keeps a tween from being placed twice. A refused tween leaves the timeline
    // as it was.
    if (!CanAdd() || !tween || tween.get() == this || tween->parent != nullptr || tween->started || tween->killed) {
        return;
    }
    Step step;
    step.start = at + tween->delay;
    const double full = tween->FullDuration();
    // An infinite span would make the duration infinite, leaving Append no end to add at.
    step.span = std::isinf(full) ? tween->LoopDuration() : full;
    tween->parent = this;
    step.tween = std::move(tween);
    // Kept without the tween's delay: one appended at 2 with a delay of 0.5 starts at 2.5, yet a
    // joined tween is placed from 2.
    lastStart = at;
    AddStep(std::move(step));
}

void Sequence::AddStep(Step step)
{
    duration = std::max(duration, step.start + step.span);
    // The upper bound lies past equal starts, which keeps insertion order: with starts 0, 1, 1, 2
    // a new step at 1 goes to index 3.
    const auto at = std::upper_bound(
        steps.begin(), steps.end(), step.start, [](double start, const Step& other) { return start < other.start; });
    steps.insert(at, std::move(step));
}

double Sequence::LoopDuration() const
{
    return duration;
}

double Sequence::EasedTime(double time) const
{
    if (GetEase() == Ease::LINEAR || duration <= 0.0) {
        return time;
    }
    // With IN_QUAD and a duration of 4, time 2 becomes 4 * 0.25 = 1. The check above also keeps an
    // empty sequence from dividing by zero.
    return duration * static_cast<double>(EaseValue(GetEase(), static_cast<float>(time / duration)));
}

bool Sequence::Position(Step& step, double easedTime, bool forward, bool runCallbacks, std::uint64_t expected)
{
    if (!step.tween || step.tween->killed) {
        return true;
    }
    // Clamping holds a tween at its start before its step and at its end after it: with start 1
    // and span 2, time 0.5 gives 0 and time 5 gives 2.
    const double local = std::clamp(easedTime - step.start, 0.0, step.span);
    // Parts already finished stay put while the playhead moves on.
    if (local >= step.span && step.tween->complete) {
        return true;
    }
    return step.tween->MoveTo(local, forward, runCallbacks) && !Interrupted(expected);
}

bool Sequence::RunStep(Step& step, double easedTime, bool forward, bool runCallbacks, std::uint64_t expected)
{
    if (!step.tween) {
        if (runCallbacks && step.callback) {
            step.callback();
            return !Interrupted(expected);
        }
        return true;
    }
    return Position(step, easedTime, forward, runCallbacks, expected);
}

// The pass stops at every step time on the way, so that each callback sees the tweens at its own
// time and tweens starting later capture the values left by those before them.
bool Sequence::ApplyLocal(double from, double to, bool forward, bool includeFrom, bool runCallbacks)
{
    // Read once before anything moves; the checks after callbacks and tween moves compare against
    // this pass's value.
    const std::uint64_t expected = RootGeneration();
    const auto byStart = [](double start, const Step& step) { return start < step.start; };
    const auto startBefore = [](const Step& step, double start) { return step.start < start; };
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(steps.size());

    if (forward) {
        // Index of the first step not yet run. With starts 0, 1, 1, 2 and from = 1, it is 1 when
        // the starting time is included and 3 when it is not.
        std::ptrdiff_t next = (includeFrom ? std::lower_bound(steps.begin(), steps.end(), from, startBefore)
                                           : std::upper_bound(steps.begin(), steps.end(), from, byStart))
            - steps.begin();
        while (true) {
            const bool stepDue = next < count && steps[next].start <= to;
            const double at = stepDue ? steps[next].start : to;
            const double eased = EasedTime(at);
            for (std::ptrdiff_t i = 0; i < next; ++i) {
                if (!Position(steps[i], eased, true, runCallbacks, expected)) {
                    return false;
                }
            }
            // Comes after the earlier tweens are placed and before the due steps run, so a
            // callback finds both done.
            SyncLocalTime(at);
            if (!stepDue) {
                return true;
            }
            // Exact comparison works because the time was copied from a step's own start.
            for (; next < count && steps[next].start == at; ++next) {
                if (!RunStep(steps[next], eased, true, runCallbacks, expected)) {
                    return false;
                }
            }
            // Steps at the end time have just run, so another round would place the tweens there a
            // second time.
            if (at >= to) {
                return true;
            }
        }
    }

    // Index of the last step still to run, or -1 for none. With starts 0, 1, 1, 2 and from = 1, it
    // is 2 when the starting time is included and 0 when it is not.
    std::ptrdiff_t next = (includeFrom ? std::upper_bound(steps.begin(), steps.end(), from, byStart)
                                       : std::lower_bound(steps.begin(), steps.end(), from, startBefore))
        - steps.begin() - 1;
    while (true) {
        const bool stepDue = next >= 0 && steps[next].start >= to;
        const double at = stepDue ? steps[next].start : to;
        const double eased = EasedTime(at);
        // Covers later steps too, which clamp to their start, and goes latest first so that the
        // earliest tween on a shared value writes last. Steps at this very time are left to the
        // loop below.
        for (std::ptrdiff_t i = count - 1; i >= 0; --i) {
            if (stepDue && steps[i].start == at) {
                continue;
            }
            if (!Position(steps[i], eased, false, runCallbacks, expected)) {
                return false;
            }
        }
        SyncLocalTime(at);
        if (!stepDue) {
            return true;
        }
        for (; next >= 0 && steps[next].start == at; --next) {
            if (!RunStep(steps[next], eased, false, runCallbacks, expected)) {
                return false;
            }
        }
        if (at <= to) {
            return true;
        }
    }
}

void Sequence::ResetContentToStart()
{
    // Latest first, so that of several tweens on one value the earliest leaves its start value.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->tween && step->tween->started) {
            step->tween->ResetToStart();
        }
    }
}

// Clearing the steps also drops the callbacks and this sequence's share in each tween, which lives
// on just where another owner holds it.
void Sequence::ReleaseContent()
{
    for (Step& step : steps) {
        if (step.tween) {
            step.tween->Release();
        }
    }
    steps.clear();
}

} // namespace platform::tween
