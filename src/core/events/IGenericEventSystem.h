#pragma once

#include "core/events/CallbackWrapper.h"
#include "core/events/EventCallback.h"
#include "core/events/Subscription.h"
#include "platform/base/TypeNumber.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace EventSystems {

namespace detail {

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

} // namespace detail

// The publish/subscribe bus, keyed by the exact event type. Main thread only, and always held by a
// std::shared_ptr, which its subscriptions follow.
// Record events travel by value; class events travel as std::shared_ptr to the shared object.
class IGenericEventSystem : public std::enable_shared_from_this<IGenericEventSystem> {
public:
    virtual ~IGenericEventSystem() = default;

    // The handler stays subscribed while the returned value lives.
    template <class T>
    Subscription Subscribe(EventCallback<T> callback)
    {
        auto wrapper = std::make_shared<CallbackWrapper<T>>(std::move(callback));
        std::weak_ptr<ICallbackWrapper> subscribed = wrapper;
        SubscribeWrapper(typeid(T), platform::TypeNumber<IGenericEventSystem>::Of<T>(), std::move(wrapper));
        return Subscription(weak_from_this(), typeid(T), std::move(subscribed));
    }

    template <class T>
    void Unsubscribe(EventCallback<T> callback)
    {
        const CallbackWrapper<T> probe(callback);
        UnsubscribeWrapper(typeid(T), probe);
    }

    template <class T>
    void Trigger(T obj)
    {
        TriggerWrapped(typeid(T), platform::TypeNumber<IGenericEventSystem>::Of<T>(), &obj);
    }

    template <class T>
    void Trigger()
    {
        if constexpr (detail::IsSharedPointer<T>::value) {
            Trigger<T>(std::make_shared<typename T::element_type>());
        } else {
            Trigger<T>(T{});
        }
    }

    virtual void Clear() = 0;

protected:
    friend class Subscription;

    // `slot`: the type's TypeNumber, by which a trigger finds its handlers without hashing.
    virtual void SubscribeWrapper(std::type_index type, std::size_t slot, std::shared_ptr<ICallbackWrapper> wrapper)
        = 0;
    // Removes the first subscription equal to `wrapper`.
    virtual void UnsubscribeWrapper(std::type_index type, const ICallbackWrapper& wrapper) = 0;
    // Removes that very subscription, if it is still there.
    virtual void RemoveWrapper(std::type_index type, const ICallbackWrapper& wrapper) = 0;
    virtual void TriggerWrapped(std::type_index type, std::size_t slot, const void* obj) = 0;
};

} // namespace EventSystems
