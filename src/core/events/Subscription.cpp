/*
 * Ties handlers on the bus to the lifetime of a value. Each entry holds the bus and the wrapper
 * weakly, so a subscription keeps neither alive, and every way of ending one goes through Reset.
 */
#include "core/events/Subscription.h"

#include "core/events/IGenericEventSystem.h"

#include <utility>

namespace EventSystems {

Subscription::Subscription(
    std::weak_ptr<IGenericEventSystem> bus, std::type_index type, std::weak_ptr<ICallbackWrapper> wrapper)
{
    entries.push_back(Entry{std::move(bus), type, std::move(wrapper)});
}

// The source is left empty, so its destructor does not end the handlers that moved here.
Subscription::Subscription(Subscription&& other) noexcept : entries(std::exchange(other.entries, {}))
{}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    // Without this check a self-move would end the value's own handlers.
    if (this != &other) {
        Reset();
        entries = std::exchange(other.entries, {});
    }
    return *this;
}

Subscription::~Subscription()
{
    Reset();
}

void Subscription::Add(Subscription other)
{
    for (Entry& entry : other.entries) {
        entries.push_back(std::move(entry));
    }
    other.entries.clear();
}

void Subscription::Reset()
{
    // Taken out first: a handler that ends during its own dispatch may reach this value again.
    const std::vector<Entry> ending = std::exchange(entries, {});
    for (const Entry& entry : ending) {
        const auto bus = entry.bus.lock();
        const auto wrapper = entry.wrapper.lock();
        // Either may be gone already, after a Clear or the end of the bus; the locked pointers
        // keep both alive through the removal.
        if (bus && wrapper) {
            bus->RemoveWrapper(entry.type, *wrapper);
        }
    }
}

bool Subscription::IsOn(const IGenericEventSystem* bus) const
{
    for (const Entry& entry : entries) {
        if (bus != nullptr && entry.bus.lock().get() == bus && !entry.wrapper.expired()) {
            return true;
        }
    }
    return false;
}

} // namespace EventSystems
