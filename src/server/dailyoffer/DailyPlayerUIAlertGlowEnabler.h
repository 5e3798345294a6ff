#pragma once

#include "core/events/Subscription.h"
#include "ui/alerts/UIAlertGlowBaseEnabler.h"

namespace EventSystems::DataReceived {
struct DailyPlayerOfferDataReceived;
}

// The glow on the daily offer tab: due while the stored next date has passed (or on the first
// launch); it fades as soon as any answer arrives.
class DailyPlayerUIAlertGlowEnabler : public UIAlertGlowBaseEnabler {
public:
    bool ShouldEnableUIAlert() override;
    void OnChildCreated() override;
    void DestroyChild() override;

private:
    void OnReceived(const EventSystems::DataReceived::DailyPlayerOfferDataReceived&);

    EventSystems::Subscription received;
};
