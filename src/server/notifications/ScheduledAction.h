#pragma once

#include <functional>

// An optional action run after a scheduled event. It compares equal to another made for the same
// method on the same object, so a caller can name the entry it scheduled when it unschedules.
class ScheduledAction {
public:
    ScheduledAction() = default;

    // ScheduledAction::Of<&Trigger::OnFired>(this)
    template <auto Method, class Target>
    static ScheduledAction Of(Target* target)
    {
        ScheduledAction action;
        action.target = target;
        action.method = &Identity<Method>;
        action.run = [target] { (target->*Method)(); };
        return action;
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
        return a.target == b.target && a.method == b.method;
    }

private:
    // One address per method names it.
    template <auto Method>
    static constexpr char Identity = 0;

    const void* target = nullptr;
    const void* method = nullptr;
    std::function<void()> run;
};
