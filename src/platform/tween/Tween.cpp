/*
 * Moves a playhead, held as loopIndex and loopTime, through delay, loops and both directions, and
 * leaves the animated content to virtual hooks. Advance, Complete and Goto name an absolute
 * position; MoveTo cuts the way there into stretches within one loop, and Pass hands each to
 * ApplyLocal and then records where it ended. Callbacks may kill or reposition the tween in
 * mid-movement, so such calls bump generation, and a movement that finds it changed returns
 * without writing more state. beforeStart and pastEnd remember which steps at a loop's edges are
 * still to run.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::tween {

Tween::Tween(Ease ease, bool autoKill) : ease(ease), autoKill(autoKill)
{}

Tween& Tween::SetDelay(float seconds)
{
    delay = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Tween& Tween::SetLoops(int loopCount, LoopType type)
{
    // Any negative count means endless and 0 means one play: -5 is stored as -1, 0 as 1.
    loops = loopCount < 0 ? -1 : std::max(1, loopCount);
    loopType = type;
    return *this;
}

Tween& Tween::SetEase(Ease value)
{
    ease = value;
    return *this;
}

Tween& Tween::SetAutoKill(bool value)
{
    autoKill = value;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool value)
{
    ignoreTimeScale = value;
    return *this;
}

Tween& Tween::SetTarget(const void* value)
{
    target = value;
    return *this;
}

Tween& Tween::SetId(std::string value)
{
    id = std::move(value);
    return *this;
}

Tween& Tween::OnStart(Callback callback)
{
    onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback)
{
    onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback)
{
    onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnRewind(Callback callback)
{
    onRewind = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback)
{
    onKill = std::move(callback);
    return *this;
}

void Tween::Play()
{
    // A complete tween needs Restart or PlayBackwards to move again, and one facing backwards at
    // its start has nowhere to go.
    if (killed || complete || (backwards && AtStart())) {
        return;
    }
    playing = true;
}

void Tween::Pause()
{
    playing = false;
}

void Tween::PlayForward()
{
    if (killed) {
        return;
    }
    backwards = false;
    // A tween resting at its end only gets its direction changed.
    if (!complete) {
        playing = true;
    }
}

void Tween::PlayBackwards()
{
    if (killed) {
        return;
    }
    backwards = true;
    if (AtStart()) {
        playing = false;
        return;
    }
    // Cleared so that Play and PlayForward, which leave a complete tween at rest, work again on
    // the way back.
    complete = false;
    playing = true;
}

void Tween::Restart(bool includeDelay)
{
    if (killed) {
        return;
    }
    ++generation;
    // started stays set, so a replay neither fires onStart again nor captures new start values.
    ResetToStart();
    // A delayElapsed equal to delay makes Advance skip the wait.
    delayElapsed = includeDelay ? 0.0 : delay;
    backwards = false;
    playing = true;
}

void Tween::Complete()
{
    if (killed || complete || std::isinf(FullDuration())) {
        return;
    }
    // The bump stops any movement this was called from; the new value then shows whether a
    // callback of this movement took over in turn.
    const std::uint64_t ownGeneration = ++generation;
    delayElapsed = delay;
    backwards = false;
    if (!MoveTo(FullDuration(), true, true) || generation != ownGeneration) {
        return;
    }
    FinishForward();
}

void Tween::Kill(bool completeFirst)
{
    if (killed) {
        return;
    }
    if (completeFirst) {
        Complete();
        // With auto-kill on, Complete has already killed the tween and run onKill, which must not
        // run twice.
        if (killed) {
            return;
        }
    }
    // Killed before onKill runs, so a Kill from that callback returns at once. A tween that
    // onComplete restarted still dies here.
    KillSilently();
    if (onKill) {
        onKill();
    }
}

void Tween::Goto(float time, bool andPlay)
{
    if (killed) {
        return;
    }
    ++generation;
    delayElapsed = delay;
    const double destination = std::max(0.0, static_cast<double>(time));
    MoveTo(destination, destination >= Position(), false);
    // MoveTo marks only the parts of a sequence complete, so a top-level tween has it set here. At
    // the end andPlay has no effect.
    complete = AtEnd();
    playing = andPlay && !complete;
}

bool Tween::IsActive() const
{
    return !killed;
}

bool Tween::IsPlaying() const
{
    return !killed && playing;
}

bool Tween::IsComplete() const
{
    return complete;
}

bool Tween::IsBackwards() const
{
    return backwards;
}

float Tween::Duration(bool includeLoops) const
{
    return static_cast<float>(includeLoops ? FullDuration() : LoopDuration());
}

float Tween::Elapsed(bool includeLoops) const
{
    return static_cast<float>(includeLoops ? Position() : loopTime);
}

float Tween::ElapsedPercentage(bool includeLoops) const
{
    const double length = includeLoops ? FullDuration() : LoopDuration();
    // Without a length there is no ratio, so pastEnd alone decides between 0 and 1.
    if (length <= 0.0) {
        return pastEnd ? 1.0f : 0.0f;
    }
    if (std::isinf(length)) {
        return 0.0f;
    }
    return static_cast<float>((includeLoops ? Position() : loopTime) / length);
}

int Tween::CompletedLoops() const
{
    const double length = LoopDuration();
    if (length <= 0.0) {
        return pastEnd ? 1 : 0;
    }
    // A loop counts once its end is reached: three 2-second loops at position 6 rest at loopIndex
    // 2 with loopTime 2, which gives 3.
    return static_cast<int>(loopIndex) + (loopTime >= length ? 1 : 0);
}

float Tween::Delay() const
{
    return static_cast<float>(delay);
}

const void* Tween::Target() const
{
    return target;
}

const std::string& Tween::Id() const
{
    return id;
}

bool Tween::Started() const
{
    return started;
}

Ease Tween::GetEase() const
{
    return ease;
}

void Tween::SyncLocalTime(double local)
{
    // LocalOf is its own inverse, since length - (length - x) is x, so it also turns a local time
    // back into loop time.
    loopTime = LocalOf(local);
}

bool Tween::Interrupted(std::uint64_t expected) const
{
    // A part moves with its outermost sequence, so the generation and the owner that count are the
    // root's.
    return killed || RootGeneration() != expected || !Root().LinkAlive();
}

const Tween& Tween::Root() const
{
    const Tween* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return *root;
}

std::uint64_t Tween::RootGeneration() const
{
    return Root().generation;
}

double Tween::FullDuration() const
{
    const double length = LoopDuration();
    // Tested before the loop count, so a zero-length tween with endless loops has length 0 rather
    // than infinity and can still complete.
    if (length <= 0.0) {
        return 0.0;
    }
    return loops < 0 ? std::numeric_limits<double>::infinity() : length * loops;
}

double Tween::Position() const
{
    return static_cast<double>(loopIndex) * LoopDuration() + loopTime;
}

bool Tween::AtStart() const
{
    if (LoopDuration() <= 0.0) {
        return !pastEnd;
    }
    return loopIndex == 0 && loopTime <= 0.0;
}

bool Tween::AtEnd() const
{
    const double length = LoopDuration();
    if (length <= 0.0) {
        return pastEnd;
    }
    return loops > 0 && loopIndex == loops - 1 && loopTime >= length;
}

// Loop time runs forwards in every loop; the timeline runs backwards in the odd loops of a yoyo.
double Tween::LocalOf(double loopTimeValue) const
{
    // With 2-second loops, loop time 0.5 in loop 1 is local time 1.5.
    if (loopType == LoopType::YOYO && loopIndex % 2 == 1) {
        return LoopDuration() - loopTimeValue;
    }
    return loopTimeValue;
}

bool Tween::Pass(double fromTime, double toTime, bool runCallbacks, std::uint64_t expected)
{
    const double length = LoopDuration();
    const double localFrom = LocalOf(fromTime);
    const double localTo = LocalOf(toTime);
    // Direction here is that of the local timeline: an odd yoyo loop played forwards runs locally
    // backwards. Equal times count as forward.
    const bool forward = localTo > localFrom || (localTo == localFrom && toTime >= fromTime);
    // The step at the starting edge is included only while its flag says that it has not run in
    // this direction.
    const bool includeFrom = forward ? (localFrom <= 0.0 && beforeStart) : (localFrom >= length && pastEnd);
    // Cleared first, so that a callback which moves this tween again does not rerun the boundary.
    beforeStart = false;
    pastEnd = false;
    if (!ApplyLocal(localFrom, localTo, forward, includeFrom, runCallbacks) || Interrupted(expected)) {
        return false;
    }
    // Written only after an uninterrupted pass; otherwise it would overwrite the position a
    // callback has just set. Landing on an edge arms that edge for the way back.
    loopTime = toTime;
    beforeStart = !forward && localTo <= 0.0;
    pastEnd = forward && localTo >= length;
    return true;
}

bool Tween::MoveTo(double destination, bool forward, bool runCallbacks)
{
    // Read before any user code runs, for comparison after each callback. A false result tells the
    // caller to leave the tween's state alone.
    const std::uint64_t expected = RootGeneration();
    if (!started) {
        // A part a backward movement never reached stays untouched, start values uncaptured.
        if (!forward && destination <= 0.0) {
            return true;
        }
        // Set before the getter and onStart run, so that moving the tween from there does not
        // start it a second time.
        started = true;
        CaptureStart();
        if (runCallbacks && onStart) {
            onStart();
            if (Interrupted(expected)) {
                return false;
            }
        }
    }

    const double length = LoopDuration();
    bool moved = false;
    bool movedForward = forward;
    if (length <= 0.0) {
        // With no length the edge flags stand in for the position: the first forward call runs
        // everything, and the next finds pastEnd set and does nothing.
        if (forward && !pastEnd) {
            if (!Pass(0.0, 0.0, runCallbacks, expected)) {
                return false;
            }
            moved = true;
        } else if (!forward && !beforeStart) {
            pastEnd = false;
            // Calls ApplyLocal directly, because Pass would take equal times for a forward
            // movement.
            if (!ApplyLocal(0.0, 0.0, false, true, runCallbacks) || Interrupted(expected)) {
                return false;
            }
            beforeStart = true;
            moved = true;
            movedForward = false;
        }
    } else {
        const double full = FullDuration();
        destination = std::clamp(destination, 0.0, full);
        std::int64_t targetLoop;
        double targetTime;
        // The very end belongs to the last loop, not to the start of one after it: for three
        // 2-second loops, 6 becomes loop 2 at time 2, while 4 becomes loop 2 at time 0.
        if (destination >= full) {
            targetLoop = loops - 1;
            targetTime = length;
        } else {
            targetLoop = static_cast<std::int64_t>(std::floor(destination / length));
            targetTime = std::min(length, destination - static_cast<double>(targetLoop) * length);
        }
        // Going from 1.5 to 2.5 with 2-second loops passes 1.5 to 2, steps to loop 1 at time 0,
        // then passes 0 to 0.5.
        while (loopIndex != targetLoop || loopTime != targetTime) {
            const bool ahead = targetLoop > loopIndex || (targetLoop == loopIndex && targetTime > loopTime);
            if (ahead && loopTime >= length) {
                ++loopIndex;
                loopTime = 0.0;
                // A yoyo turns round at the same local time, so its flags still hold. A restarting
                // loop jumps from the local end to 0, so the flags are rearmed and the content is
                // put back.
                if (loopType == LoopType::RESTART) {
                    beforeStart = true;
                    pastEnd = false;
                    ResetContentToStart();
                }
                continue;
            }
            if (!ahead && loopTime <= 0.0) {
                --loopIndex;
                loopTime = length;
                // Going back over the seam, the content sits at local 0 and must first be placed
                // at the end of the previous loop, without callbacks, before it can play backwards
                // from there.
                if (loopType == LoopType::RESTART) {
                    if (!ApplyLocal(0.0, length, true, false, false)) {
                        return false;
                    }
                    loopTime = length;
                    beforeStart = false;
                    pastEnd = true;
                }
                continue;
            }
            const double segmentEnd = targetLoop == loopIndex ? targetTime : (ahead ? length : 0.0);
            if (!Pass(loopTime, segmentEnd, runCallbacks, expected)) {
                return false;
            }
            moved = true;
            movedForward = ahead;
        }
        // A forward update that ends on a loop start runs the steps there now.
        if (forward && runCallbacks && loopTime <= 0.0 && LocalOf(loopTime) <= 0.0 && beforeStart) {
            if (!Pass(loopTime, loopTime, runCallbacks, expected)) {
                return false;
            }
            moved = true;
        }
    }

    if (moved && !movedForward) {
        complete = false;
    }
    // Fires once per movement, however many loops it crossed.
    if (moved && runCallbacks && onUpdate) {
        onUpdate();
        if (Interrupted(expected)) {
            return false;
        }
    }
    // A sequence's parts report their own ends; a top-level tween is finished by its caller.
    if (parent != nullptr && moved && runCallbacks) {
        if (movedForward && AtEnd() && !complete) {
            complete = true;
            if (onComplete) {
                onComplete();
                if (Interrupted(expected)) {
                    return false;
                }
            }
        } else if (!movedForward && AtStart() && onRewind) {
            onRewind();
            if (Interrupted(expected)) {
                return false;
            }
        }
    } else if (parent != nullptr && moved && movedForward && AtEnd()) {
        // A silent movement still records that the part is done, but reports nothing.
        complete = true;
    }
    return true;
}

void Tween::ResetToStart()
{
    loopIndex = 0;
    loopTime = 0.0;
    beforeStart = true;
    pastEnd = false;
    complete = false;
    ResetContentToStart();
}

void Tween::Advance(double deltaTime)
{
    if (killed || !playing) {
        return;
    }
    if (!backwards && delayElapsed < delay) {
        delayElapsed += deltaTime;
        if (delayElapsed < delay) {
            return;
        }
        // Time beyond the delay goes into the movement: with a delay of 1, 0.9 waited and a delta
        // of 0.3, the tween moves by 0.2.
        deltaTime = delayElapsed - delay;
        delayElapsed = delay;
    }
    const std::uint64_t expected = generation;
    // May lie outside the tween; MoveTo clamps it.
    const double destination = backwards ? Position() - deltaTime : Position() + deltaTime;
    if (!MoveTo(destination, !backwards, true) || generation != expected) {
        return;
    }
    if (!backwards && AtEnd()) {
        FinishForward();
    } else if (backwards && AtStart()) {
        // Stopped before onRewind, so that a Play call in the callback is not undone.
        playing = false;
        if (onRewind) {
            onRewind();
        }
    }
}

void Tween::FinishForward()
{
    const std::uint64_t expected = generation;
    // State is final before onComplete, so whatever the callback changes stands.
    complete = true;
    playing = false;
    if (onComplete) {
        onComplete();
        // PlayBackwards does not bump generation; the test of complete and playing below catches
        // it.
        if (killed || generation != expected) {
            return;
        }
    }
    // The callback may have sent it back on its way; only a tween still resting at its end dies.
    if (complete && !playing && autoKill) {
        Kill();
    }
}

bool Tween::LinkAlive() const
{
    return link.IsAlive();
}

void Tween::KillSilently()
{
    killed = true;
    playing = false;
    // Makes a movement under way stop at its next check.
    ++generation;
}

void Tween::Release()
{
    // A callback may own a pointer to this tween; clearing it breaks that cycle so both can be
    // freed.
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onRewind = nullptr;
    onKill = nullptr;
    ReleaseContent();
}

} // namespace platform::tween
