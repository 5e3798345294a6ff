#pragma once

#include "platform/engine/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

// A weak handle to whoever waits for an answer: a scene component (through its Ref), an object
// held by a std::shared_ptr, or a plain object with a life token of its own. It reads empty once
// that owner is gone, so a late answer never calls into freed memory.
template <class I>
class CallbackRef {
public:
    CallbackRef() = default;
    CallbackRef(std::nullptr_t) {}

    template <class T>
        requires std::is_convertible_v<T*, I*>
    CallbackRef(platform::engine::Ref<T> target) : resolve([target] { return static_cast<I*>(target.Get()); })
    {}

    template <class T>
        requires std::is_convertible_v<T*, I*>
    CallbackRef(const std::shared_ptr<T>& target) : CallbackRef(target.get(), std::weak_ptr<const void>(target))
    {}

    CallbackRef(I* target, std::weak_ptr<const void> life)
        : resolve([target, life = std::move(life)] { return life.expired() ? nullptr : target; })
    {}

    I* Get() const { return resolve ? resolve() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    I* operator->() const { return Get(); }

private:
    std::function<I*()> resolve;
};
