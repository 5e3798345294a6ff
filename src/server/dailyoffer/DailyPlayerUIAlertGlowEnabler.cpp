/*
 * Asks the alert helper whether the tab should glow, with no glow if the helper is missing, and
 * turns the glow off when an offer answer is announced. It listens only from OnChildCreated until
 * DestroyChild resets the subscription.
 */
#include "server/dailyoffer/DailyPlayerUIAlertGlowEnabler.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "ui/alerts/UIAlertStateHelper.h"

bool DailyPlayerUIAlertGlowEnabler::ShouldEnableUIAlert()
{
    return Core::uiAlertStateHelper && Core::uiAlertStateHelper->ShouldShowDailyPlayerOfferTabGlow();
}

void DailyPlayerUIAlertGlowEnabler::OnChildCreated()
{
    if (Core::events) {
        received = Core::events->Subscribe(EventSystems::Callback<&DailyPlayerUIAlertGlowEnabler::OnReceived>(this));
    }
}

void DailyPlayerUIAlertGlowEnabler::DestroyChild()
{
    received.Reset();
}

void DailyPlayerUIAlertGlowEnabler::OnReceived(const EventSystems::DataReceived::DailyPlayerOfferDataReceived&)
{
    DisableUIAlert();
}
