#pragma once

#include "core/events/CallbackWrapper.h"
#include "core/events/EventCallback.h"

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

// The publish/subscribe bus, keyed by the exact event type. Main thread only.
// Record events travel by value; class events travel as std::shared_ptr to the shared object.
class IGenericEventSystem {
public:
    virtual ~IGenericEventSystem() = default;

    template <class T>
    void Subscribe(EventCallback<T> callback)
    {
        SubscribeWrapper(typeid(T), std::make_shared<CallbackWrapper<T>>(callback));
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
        TriggerWrapped(typeid(T), &obj);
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
    virtual void SubscribeWrapper(std::type_index type, std::shared_ptr<ICallbackWrapper> wrapper) = 0;
    virtual void UnsubscribeWrapper(std::type_index type, const ICallbackWrapper& wrapper) = 0;
    virtual void TriggerWrapped(std::type_index type, const void* obj) = 0;
};

} // namespace EventSystems
