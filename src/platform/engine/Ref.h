#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/ThreadCheck.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform::engine {

// Weak handle to a scene object or component. Reads as empty once destruction of the target was
// requested, so holders test it (`if (ref)`) before use and never keep raw owning pointers.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), life(target != nullptr ? ToObject(target)->LifeState() : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {}

    // Objects live on the main thread: a worker that reads one races with its destruction.
    T* Get() const
    {
        CLUB_ASSERT_MAIN_THREAD("Ref::Get");
        return life != nullptr && life->alive ? ptr : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    static const Object* ToObject(const Object* object) { return object; }

    T* ptr = nullptr;
    std::shared_ptr<const Object::Life> life;
};

} // namespace platform::engine
