#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTween.h"

namespace platform::tween {

// Owns the running tweens and moves them once per frame. Game code uses Default(); tests make
// their own instance. Main thread only.
//
// Update runs the tweens in creation order. A tween created during Update (by a callback) first
// moves at the next Update; a tween killed during Update stops at once and is dropped after it.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    static TweenManager& Default();

    // Multiplies every tween's delta, on top of the engine's time scale.
    float timeScale = 1.0f;
    Ease defaultEase = Ease::OUT_QUAD;
    bool defaultAutoKill = true;

    template <typename T>
    std::shared_ptr<ValueTween<T>> To(std::type_identity_t<std::function<T()>> getter,
        std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration)
    {
        std::shared_ptr<ValueTween<T>> tween(new ValueTween<T>(
            std::move(getter), std::move(setter), std::move(endValue), duration, defaultEase, defaultAutoKill));
        Register(tween);
        return tween;
    }

    std::shared_ptr<Sequence> CreateSequence();
    // Runs `callback` once after `seconds` of tween time: a sequence of an interval and a callback.
    std::shared_ptr<Sequence> DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // Called once per frame after the components' updates.
    void Update(float scaledDeltaTime, float unscaledDeltaTime);

    // Top-level tweens only; each returns how many it killed.
    int KillByTarget(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);

    // Top-level tweens alive.
    std::size_t ActiveCount() const;
    std::size_t PlayingCount() const;

    // Drops every tween at once without callbacks and restores the defaults; not from a callback.
    void Reset();

private:
    void Register(std::shared_ptr<Tween> tween);
    int KillWhere(const std::function<bool(const Tween&)>& matches, bool complete);

    std::vector<std::shared_ptr<Tween>> tweens;
};

} // namespace platform::tween
