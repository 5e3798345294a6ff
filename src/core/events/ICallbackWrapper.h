#pragma once

#include <cstddef>
#include <typeindex>

namespace EventSystems {

// One subscription with its event type erased.
class ICallbackWrapper {
public:
    virtual ~ICallbackWrapper() = default;

    // Throws std::bad_cast when the argument is not of the subscription's event type.
    virtual void Invoke(std::type_index argumentType, const void* argument) = 0;
    virtual bool Equals(const ICallbackWrapper* obj) const = 0;
    virtual std::size_t GetHashCode() const = 0;
    // False once the handler's target, a scene object, has been destroyed.
    virtual bool IsAlive() const = 0;
};

} // namespace EventSystems
