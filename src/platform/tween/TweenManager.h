#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Bind.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTween.h"

namespace platform::engine {
class Application;
}

namespace platform::tween {

// Owns the running tweens and moves them once per frame. The application owns the one game code
// uses (Current()), so a new application starts with none of an earlier one's; tests of the
// library make their own instance. Main thread only.
//
// Every tween, sequence and delayed call is made for an owner (a component, a scene object, an
// object held by a std::shared_ptr or a LifeToken) and is dropped silently, running no callback,
// once the owner is gone.
//
// Update runs the tweens in creation order. A tween created during Update (by a callback) first
// moves at the next Update; a tween killed during Update stops at once and is dropped after it.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The running application's; made on first use.
    static TweenManager& Current();
    static TweenManager& Of(engine::Application& app);

    // Multiplies every tween's delta, on top of the engine's time scale.
    float timeScale = 1.0f;
    Ease defaultEase = Ease::OUT_QUAD;
    bool defaultAutoKill = true;

    template <typename T>
    std::shared_ptr<ValueTween<T>> To(engine::Owner owner, std::type_identity_t<std::function<T()>> getter,
        std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration)
    {
        std::shared_ptr<ValueTween<T>> tween(new ValueTween<T>(
            std::move(getter), std::move(setter), std::move(endValue), duration, defaultEase, defaultAutoKill));
        Register(tween, std::move(owner));
        return tween;
    }

    std::shared_ptr<Sequence> CreateSequence(engine::Owner owner);
    // Runs `callback` once after `seconds` of tween time: a sequence of an interval and a callback.
    std::shared_ptr<Sequence> DelayedCall(
        engine::Owner owner, float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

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
    void Register(std::shared_ptr<Tween> tween, engine::Owner owner);
    int KillWhere(const std::function<bool(const Tween&)>& matches, bool complete);

    std::vector<std::shared_ptr<Tween>> tweens;
};

} // namespace platform::tween
