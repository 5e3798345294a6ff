#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::engine {
class Component;
}

// One step of the start-up: ExecuteState starts it on the main thread, CanContinue tells from a
// worker whether the next step may start. States are held by std::shared_ptr.
class BaseState : public std::enable_shared_from_this<BaseState> {
public:
    using Action = std::function<void()>;

    virtual ~BaseState() = default;

    virtual void ExecuteState() = 0;
    // Cheap and safe on a worker thread: reads atomic flags only.
    virtual bool CanContinue() = 0;

    // Polls CanContinue on a worker of the application's task pool until it is true, waiting 5 ms of
    // unscaled time between answers; start it on `owner` or co_await it from one of its routines.
    // It ends without resuming once `owner` is destroyed, and no answer reaches it after that.
    platform::engine::Routine WaitUntilFinish(platform::engine::Component& owner);

    static constexpr double POLL_INTERVAL_SECONDS = 0.005;

protected:
    // Runs on the main thread before each poll: where a state mirrors main-thread state into the
    // flags CanContinue reads.
    virtual void SampleOnMainThread() {}

    // The loading sequence's prompts reach the player even while the tutorial is pending: the
    // start-up cannot go on without an answer.
    static void ShowStartupConfirmation(const std::string& message, Action acceptAction, const std::string& acceptText,
        Action cancelAction, const std::string& cancelText, bool cancelable);
    // "generic_error" with "Try again" (runs `retry`) and "Quit" (leaves the app); not cancelable.
    static void ShowGenericErrorPopup(Action retry);

    // `action` runs while this state lives; it never keeps the state alive.
    template <typename F>
    auto WhileAlive(F action)
    {
        return platform::engine::BindToOwner(weak_from_this(), std::move(action));
    }

private:
    // A member, not a static function: clang's function sanitizer cannot build a static coroutine.
    // `self` keeps the state alive for as long as the routine runs.
    platform::engine::Routine Poll(std::shared_ptr<BaseState> self, platform::engine::Owner owner);
};
