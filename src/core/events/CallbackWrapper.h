/*
 * Hides a typed callback behind an interface that knows no event type, so callbacks for different
 * events can be handled alike. Invoke restores the type from an untyped pointer after checking it.
 */
#pragma once

#include "core/events/EventCallback.h"
#include "core/events/ICallbackWrapper.h"

#include <typeinfo>

namespace EventSystems {

template <class T>
class CallbackWrapper final : public ICallbackWrapper {
public:
    explicit CallbackWrapper(EventCallback<T> method) : Method(method) {}

    const EventCallback<T> Method;

    bool Equals(const ICallbackWrapper* obj) const override
    {
        // The cast yields null for a null obj or another event type, so both compare unequal.
        const auto* other = dynamic_cast<const CallbackWrapper<T>*>(obj);
        return other != nullptr && other->Method == Method;
    }

    std::size_t GetHashCode() const override { return Method.Hash(); }

    bool IsAlive() const override { return Method.IsAlive(); }

    void Invoke(std::type_index argumentType, const void* argument) override
    {
        // The match must be exact, since the cast below cannot check: even a class derived from T
        // is refused.
        if (argumentType != std::type_index(typeid(T))) {
            throw std::bad_cast();
        }
        Method(*static_cast<const T*>(argument));
    }
};

} // namespace EventSystems
