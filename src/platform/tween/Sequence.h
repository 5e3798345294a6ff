#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::tween {

// A timeline of tweens, intervals and callbacks, built before it first plays (additions after that
// are ignored). A tween handed to a sequence leaves its manager's top level and moves only with
// the sequence; its own delay shifts it within the sequence, and an infinite one plays one loop.
//
// The sequence's ease reshapes the time its tweens see; its callbacks, loops and completion keep
// to the sequence's own clock.
class Sequence final : public Tween {
public:
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the start time of the step added last.
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float time, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float time, Callback callback);

private:
    friend class TweenManager;

    struct Step {
        double start = 0.0;
        double span = 0.0;
        std::shared_ptr<Tween> tween;
        Callback callback;
    };

    Sequence(Ease ease, bool autoKill);

    double LoopDuration() const override;
    bool ApplyLocal(double from, double to, bool forward, bool includeFrom, bool runCallbacks) override;
    void ResetContentToStart() override;
    void ReleaseContent() override;

    bool CanAdd() const;
    void AddTween(double at, std::shared_ptr<Tween> tween);
    void AddStep(Step step);
    double EasedTime(double time) const;
    bool Position(Step& step, double easedTime, bool forward, bool runCallbacks, std::uint64_t expected);
    bool RunStep(Step& step, double easedTime, bool forward, bool runCallbacks, std::uint64_t expected);

    // Sorted by start; steps at the same start keep their insertion order.
    std::vector<Step> steps;
    double duration = 0.0;
    double lastStart = 0.0;
};

} // namespace platform::tween
