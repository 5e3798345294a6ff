#pragma once

#include "platform/engine/Bind.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace EventSystems {

// A handler: one method bound to one target object. Two handlers made separately for the same
// method and the same target compare equal, so a component can unsubscribe with a new one.
// A handler whose target is a scene object is bound to it: it is never called once the object is
// destroyed, and it matches no handler of a later object at the same address. Any other target
// has no owner and unsubscribes itself before it goes.
template <class T>
class EventCallback {
public:
    using Invoker = void (*)(void* target, const T& obj);
    EventCallback(
        void* target, Invoker invoker, const void* method, std::optional<platform::engine::Owner> owner = std::nullopt)
        : target(target), invoker(invoker), method(method), owner(std::move(owner))
    {}

    // Calls `call`, with no event value, while `owner` lives. Equal only to its own copies.
    static EventCallback Calling(std::function<void()> call, std::optional<platform::engine::Owner> owner)
    {
        auto state = std::make_shared<std::function<void()>>(std::move(call));
        EventCallback callback(
            state.get(), [](void* target, const T&) { (*static_cast<std::function<void()>*>(target))(); }, state.get(),
            std::move(owner));
        callback.state = std::move(state);
        return callback;
    }

    bool IsAlive() const { return !owner || owner->IsAlive(); }

    void operator()(const T& obj) const
    {
        if (IsAlive()) {
            invoker(target, obj);
        }
    }

    bool operator==(const EventCallback& other) const
    {
        return target == other.target && method == other.method && owner == other.owner;
    }

    std::size_t Hash() const { return std::hash<const void*>{}(target)*31 + std::hash<const void*>{}(method); }

private:
    void* target;
    Invoker invoker;
    const void* method;
    std::optional<platform::engine::Owner> owner;
    // What `target` points at, when the callback carries it itself.
    std::shared_ptr<void> state;
};

namespace detail {

template <auto Method>
struct MethodTraits;

template <class Target, class Arg, void (Target::*Method)(Arg)>
struct MethodTraits<Method> {
    using TargetType = Target;
    using EventType = std::remove_cvref_t<Arg>;
    static_assert(std::is_same_v<Arg, EventType> || std::is_same_v<Arg, const EventType&>,
        "an event handler takes its event by value or by const reference");

    // Its address names the method: one variable per method, never folded with another.
    static constexpr char identity = 0;

    static void Invoke(void* target, const EventType& obj) { (static_cast<Target*>(target)->*Method)(obj); }
};

} // namespace detail

// Callback<&Screen::OnLanguageUpdated>(this): the handler of that method on that object.
template <auto Method>
EventCallback<typename detail::MethodTraits<Method>::EventType> Callback(
    typename detail::MethodTraits<Method>::TargetType* target)
{
    using Traits = detail::MethodTraits<Method>;
    using Event = typename Traits::EventType;
    if constexpr (std::is_base_of_v<platform::engine::Object, typename Traits::TargetType>) {
        return EventCallback<Event>(target, &Traits::Invoke, &Traits::identity, platform::engine::Owner(target));
    } else {
        return EventCallback<Event>(target, &Traits::Invoke, &Traits::identity);
    }
}

} // namespace EventSystems
