#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

namespace EventSystems {

// A handler: one method bound to one target object. Two handlers made separately for the same
// method and the same target compare equal, so a component can unsubscribe with a new one.
template <class T>
class EventCallback {
public:
    using Invoker = void (*)(void* target, const T& obj);

    EventCallback(void* target, Invoker invoker, const void* method)
        : target(target)
        , invoker(invoker)
        , method(method)
    {
    }

    void operator()(const T& obj) const { invoker(target, obj); }

    bool operator==(const EventCallback& other) const { return target == other.target && method == other.method; }

    std::size_t Hash() const
    {
        return std::hash<const void*> {}(target) * 31 + std::hash<const void*> {}(method);
    }

private:
    void* target;
    Invoker invoker;
    const void* method;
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
    return EventCallback<typename Traits::EventType>(target, &Traits::Invoke, &Traits::identity);
}

} // namespace EventSystems
