#pragma once

#include <memory>
#include <typeindex>
#include <vector>

namespace EventSystems {

class ICallbackWrapper;
class IGenericEventSystem;

// Handlers on the bus that stay subscribed while this value lives. It ends them when it goes, is
// reset or is assigned another, so a component keeps its subscriptions as members and writes no
// unsubscribe code. Ending one is safe once the bus has been cleared or is gone (nothing happens)
// and during a dispatch, where it acts as an unsubscribe of exactly these handlers at that moment;
// it never removes an equal handler subscribed by someone else.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    // Takes over `other`'s handlers; they end with this value.
    void Add(Subscription other);
    void Reset();

    // Whether one of its handlers is still subscribed on `bus`.
    bool IsOn(const IGenericEventSystem* bus) const;

private:
    friend class IGenericEventSystem;

    struct Entry {
        std::weak_ptr<IGenericEventSystem> bus;
        std::type_index type;
        std::weak_ptr<ICallbackWrapper> wrapper;
    };

    Subscription(std::weak_ptr<IGenericEventSystem> bus, std::type_index type, std::weak_ptr<ICallbackWrapper> wrapper);

    std::vector<Entry> entries;
};

} // namespace EventSystems
