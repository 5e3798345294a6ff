#pragma once

#include "platform/engine/Bind.h"
#include "platform/engine/ThreadCheck.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform::gui {

// A widget event: listeners run in the order they were added. A listener added or removed
// while the event runs takes effect from the next run. Every listener has an owner and is
// dropped once that owner is gone, so a widget that outlives whoever listens never calls into it.
template <typename... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    // The id names the listener for RemoveListener.
    template <typename F>
    std::size_t AddListener(engine::Owner owner, F listener)
    {
        CLUB_ASSERT_MAIN_THREAD("Listeners::AddListener");
        std::erase_if(entries, [](const Entry& e) { return !e.owner.IsAlive(); });
        entries.push_back({++lastId, owner, engine::BindToOwner(owner, std::move(listener))});
        return lastId;
    }
    void RemoveListener(std::size_t id)
    {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }

    void Invoke(Args... args) const
    {
        CLUB_ASSERT_MAIN_THREAD("Listeners::Invoke");
        std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) entry.listener(args...);
    }

private:
    struct Entry {
        std::size_t id;
        engine::Owner owner;
        Listener listener;
    };
    std::vector<Entry> entries;
    std::size_t lastId = 0;
};

} // namespace platform::gui
