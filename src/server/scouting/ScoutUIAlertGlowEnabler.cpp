/*
 * Decides whether the scouting tab glows and puts the glow out when a list answer comes in. The
 * subscription is made in OnChildCreated and given up in DestroyChild.
 */
#include "server/scouting/ScoutUIAlertGlowEnabler.h"

#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "ui/alerts/UIAlertStateHelper.h"

bool ScoutUIAlertGlowEnabler::ShouldEnableUIAlert()
{
    // Without a helper the glow stays off.
    return Core::uiAlertStateHelper && Core::uiAlertStateHelper->ShouldShowScoutingTabGlow();
}

void ScoutUIAlertGlowEnabler::OnChildCreated()
{
    if (Core::events) {
        received = Core::events->Subscribe(EventSystems::Callback<&ScoutUIAlertGlowEnabler::OnReceived>(this));
    }
}

void ScoutUIAlertGlowEnabler::DestroyChild()
{
    received.Reset();
}

void ScoutUIAlertGlowEnabler::OnReceived(const EventSystems::Market::ScoutingDataReceived&)
{
    DisableUIAlert();
}
