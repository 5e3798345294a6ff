#pragma once

#include "core/events/Subscription.h"
#include "ui/alerts/UIAlertGlowBaseEnabler.h"

namespace EventSystems::Market {
struct ScoutingDataReceived;
}

// The glow on the scouting list tab: due while the stored next date has passed (or on the first
// launch); it fades as soon as any answer arrives.
class ScoutUIAlertGlowEnabler : public UIAlertGlowBaseEnabler {
public:
    bool ShouldEnableUIAlert() override;
    void OnChildCreated() override;
    void DestroyChild() override;

private:
    void OnReceived(const EventSystems::Market::ScoutingDataReceived&);

    EventSystems::Subscription received;
};
