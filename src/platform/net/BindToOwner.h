#pragma once

#include <memory>
#include <utility>

namespace platform::net {

// Wraps a callback so that it runs only while its owner is alive: the call locks the weak pointer
// and passes the owner first; once the owner is gone the call does nothing.
//   client.Send(request, BindToOwner(weak_from_this(), [](Screen& self, const HttpResponse& r) {...}));
template <typename Owner, typename F>
auto BindToOwner(std::weak_ptr<Owner> owner, F callback)
{
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... args) {
        if (std::shared_ptr<Owner> alive = owner.lock()) {
            callback(*alive, std::forward<decltype(args)>(args)...);
        }
    };
}

} // namespace platform::net
