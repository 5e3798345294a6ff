#pragma once

#include <memory>

namespace platform::engine {

// The life of a plain object (neither a scene object nor held by a std::shared_ptr), for binding
// its callbacks through Owner and BindToOwner: `BindToOwner(life, [this] { ... })`. Declare it as
// the class's last member, so that it ends first and no bound callback runs while the other
// members are being destroyed. It cannot be copied: a copy of its object is another owner.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    // Drops every callback bound so far, as if the owner had gone; later ones are bound anew.
    void Invalidate() { token = std::make_shared<const char>(); }

private:
    friend class Owner;

    std::shared_ptr<const char> token = std::make_shared<const char>();
};

} // namespace platform::engine
