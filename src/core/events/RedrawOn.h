#pragma once

#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace EventSystems {

// The common "redraw when the data changes": `screen`'s `refresh` runs, with no argument, on each
// of the events on the bus of the moment, while the returned value lives (keep it as a member).
//   redraw = EventSystems::RedrawOn<TeamEconomyBalanceUpdated, GameDataReceived>(this, &TopBar::Refresh);
template <class... Events, class Screen, class Refresh>
Subscription RedrawOn(Screen* screen, Refresh refresh)
{
    static_assert(sizeof...(Events) > 0, "name the events to redraw on");
    static_assert(std::is_invocable_v<Refresh&, Screen*>, "the refresh is a method of the screen with no argument");
    Subscription subscriptions;
    if (!Core::events) {
        return subscriptions;
    }
    std::optional<platform::engine::Owner> owner;
    if constexpr (std::is_base_of_v<platform::engine::Object, Screen>) {
        owner = platform::engine::Owner(screen);
    }
    const std::function<void()> call = [screen, refresh] { std::invoke(refresh, screen); };
    (subscriptions.Add(Core::events->Subscribe(EventCallback<Events>::Calling(call, owner))), ...);
    return subscriptions;
}

} // namespace EventSystems
