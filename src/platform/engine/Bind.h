#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform::engine {

// Whom a callback that can outlive its call belongs to: a scene object or component (followed
// through its life token, as a Ref does), an object held by a std::shared_ptr (followed through
// a weak pointer, never kept alive by it) or a plain object through its LifeToken. An empty owner
// is never alive.
class Owner {
public:
    Owner() = default;
    Owner(const Object* object) : life(object != nullptr ? object->LifeState() : nullptr) {}
    Owner(const Object& object) : Owner(&object) {}
    template <typename T>
    Owner(const Ref<T>& object) : Owner(static_cast<const Object*>(object.Get()))
    {}
    Owner(const LifeToken& token) : weak(token.token) {}
    template <typename T>
    Owner(std::weak_ptr<T> object) : weak(std::move(object))
    {}
    template <typename T>
    Owner(const std::shared_ptr<T>& object) : weak(object)
    {}

    // The one liveness rule: every owner-bound callback asks this.
    bool IsAlive() const { return life != nullptr ? life->alive : !weak.expired(); }

    // Keeps a shared owner alive through one call; null once the owner is gone.
    std::shared_ptr<const void> Pin() const
    {
        if (life != nullptr) {
            return life->alive ? life : nullptr;
        }
        return weak.lock();
    }

    // The same owner, never a later object at the same address.
    friend bool operator==(const Owner& a, const Owner& b)
    {
        return a.life == b.life && !a.weak.owner_before(b.weak) && !b.weak.owner_before(a.weak);
    }

private:
    std::shared_ptr<const Object::Life> life;
    std::weak_ptr<const void> weak;
};

// Wraps `callback` so that a call runs it, with the call's arguments, only while `owner` lives;
// once the owner is gone the call does nothing. The owner is not passed: a callback may capture
// it (`[this]`), since it never runs after the owner is gone.
//   button.onClick.AddListener(this, [this] { Close(); });
//   client.Send(request, BindToOwner(weak_from_this(), [this](const HttpResponse& r) { ... }));
template <typename F>
auto BindToOwner(Owner owner, F callback)
{
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... args) mutable {
        if (const std::shared_ptr<const void> pinned = owner.Pin()) {
            std::invoke(callback, std::forward<decltype(args)>(args)...);
        }
    };
}

} // namespace platform::engine
