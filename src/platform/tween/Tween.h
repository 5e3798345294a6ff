#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Bind.h"
#include "platform/tween/Ease.h"

namespace platform::tween {

class Sequence;
class TweenManager;

enum class LoopType {
    RESTART, // every loop plays from the start again
    YOYO,    // odd loops play the timeline backwards
};

// A timed animation owned by a TweenManager: a ValueTween or a Sequence.
//
// Lifetime. A tween plays from the first Update after its creation. It is killed when it completes
// (unless SetAutoKill(false)), by Kill(), by its manager's KillBy* calls, or silently (no callback at
// all) at the next Update after the owner it was made for is gone; an owner that goes during a
// movement stops that movement after the callback under way. A killed tween stays a valid object
// for whoever holds it: IsActive() is false and every control call does nothing. Its callbacks are
// released when the manager drops it, so a callback may capture a pointer to its own tween.
//
// Time. Delay is waited once, before the first forward movement (and again after Restart(true));
// playing backwards never replays it. Elapsed and Duration exclude the delay.
//
// Rules callers rely on:
// - Restart() puts tweens that already started back on their start values at once, but runs no
//   callback; the steps at time 0 run on the next Update, even one with a zero delta.
// - Moving forward over (from, to] runs every step (callback or tween start) whose time lies in it;
//   moving backwards over [to, from) runs the steps in it too, in mirror order. A step at time 0
//   also runs when the playhead leaves 0 forwards, and a step at the very end when the playhead
//   leaves the end backwards, so a kept sequence played forwards then backwards runs each of its
//   callbacks once per direction.
// - Steps at the same time run in insertion order forwards, in reverse insertion order backwards.
// - One large delta runs every step it passes, in time order, each seeing the values of its own
//   time; the tween lands exactly on its end values.
// - OnComplete fires only on reaching the end forwards (all loops done); OnRewind fires on reaching
//   the start while playing backwards. Neither kills a kept tween: it pauses there, and a callback
//   may replay it in either direction.
// - Kill, Restart, Complete and Goto called from a callback stop the movement under way at once;
//   Pause and the Play* calls take effect after it.
// - A YOYO tween with an even loop count ends on its start values.
// - A zero-duration tween or an empty sequence completes on its next Update.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings, meant for before the tween starts playing.
    Tween& SetDelay(float seconds);
    // loops is the number of plays; -1 plays forever.
    Tween& SetLoops(int loops, LoopType loopType = LoopType::RESTART);
    Tween& SetEase(Ease ease);
    // A tween with auto-kill off is kept after it completes, so that it can be restarted or played
    // backwards.
    Tween& SetAutoKill(bool autoKill);
    // Moves with the unscaled delta; the manager's own time scale still applies.
    Tween& SetIgnoreTimeScale(bool ignoreTimeScale);
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);

    // OnStart fires once, when the tween first moves (after its delay).
    Tween& OnStart(Callback callback);
    // After every Update that moved the tween.
    Tween& OnUpdate(Callback callback);
    Tween& OnComplete(Callback callback);
    Tween& OnRewind(Callback callback);
    // On Kill() and the manager's KillBy* calls; not when the owner goes.
    Tween& OnKill(Callback callback);

    // Control of a top-level tween; a tween inside a sequence moves only with its sequence.
    void Play();
    void Pause();
    void PlayForward();
    // Does nothing at the start.
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    // Runs every step left up to the end, then OnComplete. Ignored for infinite loops.
    void Complete();
    void Kill(bool complete = false);
    // Jumps to a time (loops included, delay excluded) without running any callback.
    void Goto(float time, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Infinite when the loops are.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    const void* Target() const;
    const std::string& Id() const;

protected:
    Tween(Ease ease, bool autoKill);

    virtual double LoopDuration() const = 0;
    // Moves the content within one loop from local time `from` to `to`; steps at `from` are
    // included when `includeFrom`. False when a callback interrupted the movement.
    virtual bool ApplyLocal(double from, double to, bool forward, bool includeFrom, bool runCallbacks) = 0;
    virtual void CaptureStart() {}
    // Silently puts every started part back on its start values.
    virtual void ResetContentToStart() {}
    virtual void ReleaseContent() {}

    bool Started() const;
    Ease GetEase() const;
    // Lets a sequence record how far a pass has come before it runs a callback.
    void SyncLocalTime(double local);
    bool Interrupted(std::uint64_t generation) const;
    const Tween& Root() const;
    std::uint64_t RootGeneration() const;

private:
    friend class Sequence;
    friend class TweenManager;

    double FullDuration() const;
    double Position() const;
    bool AtStart() const;
    bool AtEnd() const;
    double LocalOf(double loopTimeValue) const;
    bool MoveTo(double target, bool forward, bool runCallbacks);
    bool Pass(double fromTime, double toTime, bool runCallbacks, std::uint64_t generation);
    void ResetToStart();
    void Advance(double deltaTime);
    void FinishForward();
    bool LinkAlive() const;
    void KillSilently();
    void Release();

    Ease ease;
    bool autoKill;
    bool ignoreTimeScale = false;
    double delay = 0.0;
    double delayElapsed = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;

    std::int64_t loopIndex = 0;
    double loopTime = 0.0;
    // The playhead sits just before local 0 (steps at 0 still to run forwards) or just past the
    // local end (steps at the end still to run backwards).
    bool beforeStart = true;
    bool pastEnd = false;

    bool started = false;
    bool playing = true;
    bool backwards = false;
    bool complete = false;
    bool killed = false;
    // Bumped by every call that repositions the tween, so that a movement under way can tell
    // that a callback took over.
    std::uint64_t generation = 0;

    Tween* parent = nullptr;
    const void* target = nullptr;
    std::string id;
    // The owner it was made for; a tween of a sequence moves with the sequence's.
    engine::Owner link;

    Callback onStart;
    Callback onUpdate;
    Callback onComplete;
    Callback onRewind;
    Callback onKill;
};

} // namespace platform::tween
