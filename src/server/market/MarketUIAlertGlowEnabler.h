#pragma once

#include "platform/engine/Ref.h"
#include "ui/alerts/UIAlertGlowBaseEnabler.h"

namespace platform::gui {
class HorizontalScrollSnap;
}

// The glow of the market menu button while scouting or the daily player offer has something
// new; it goes out when the market page is shown.
class MarketUIAlertGlowEnabler : public UIAlertGlowBaseEnabler {
public:
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalScrollSnap;

    bool ShouldEnableUIAlert() override;
    void OnChildCreated() override;
    void OnSwipeNavigationPageChanged(int page);
};
