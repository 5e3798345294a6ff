#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

// Whoever waits for an answer, with its owner: a scene component (through its Ref), an object
// held by a std::shared_ptr, or a target that names its owner. It reads empty once that owner is
// gone, so a late answer never calls into freed memory.
template <class I>
class CallbackRef {
public:
    CallbackRef() = default;
    CallbackRef(std::nullptr_t) {}

    template <class T>
        requires std::is_convertible_v<T*, I*>
    CallbackRef(platform::engine::Ref<T> target) : CallbackRef(target.Get(), target)
    {}

    template <class T>
        requires std::is_convertible_v<T*, I*>
    CallbackRef(const std::shared_ptr<T>& target) : CallbackRef(target.get(), target)
    {}

    CallbackRef(I* target, platform::engine::Owner owner) : target(target), owner(std::move(owner)) {}

    I* Get() const { return owner.IsAlive() ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

private:
    I* target = nullptr;
    platform::engine::Owner owner;
};
