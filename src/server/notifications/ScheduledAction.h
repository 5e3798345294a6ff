#pragma once

#include "platform/engine/Bind.h"

#include <functional>
#include <memory>
#include <type_traits>

// An optional action run after a scheduled event, bound to its target: it runs only while that
// target lives. It compares equal to another made for the same method on the same target, so a
// caller can name the entry it scheduled when it unschedules.
class ScheduledAction {
public:
    ScheduledAction() = default;

    // ScheduledAction::Of<&Trigger::OnFired>(this), for a scene object or component.
    template <auto Method, class Target>
        requires std::is_base_of_v<platform::engine::Object, Target>
    static ScheduledAction Of(Target* target)
    {
        return Make<Method>(target, platform::engine::Owner(target));
    }

    // For a target held by a std::shared_ptr, which the action does not keep alive.
    template <auto Method, class Target>
    static ScheduledAction Of(const std::shared_ptr<Target>& target)
    {
        return Make<Method>(target.get(), target);
    }

    explicit operator bool() const { return static_cast<bool>(run); }
    void operator()() const
    {
        if (run) {
            run();
        }
    }

    friend bool operator==(const ScheduledAction& a, const ScheduledAction& b)
    {
        return a.target == b.target && a.method == b.method && a.owner == b.owner;
    }

private:
    // One address per method names it.
    template <auto Method>
    static constexpr char Identity = 0;

    template <auto Method, class Target>
    static ScheduledAction Make(Target* target, platform::engine::Owner owner)
    {
        ScheduledAction action;
        action.target = target;
        action.method = &Identity<Method>;
        action.owner = owner;
        action.run = platform::engine::BindToOwner(std::move(owner), [target] { (target->*Method)(); });
        return action;
    }

    const void* target = nullptr;
    const void* method = nullptr;
    platform::engine::Owner owner;
    std::function<void()> run;
};
