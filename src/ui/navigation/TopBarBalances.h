#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Label;
}

// The top bar's five balances of the user's club, shown as they stand in GameData and again on
// every balance event. Plain numbers: the animated counters and flying coins come later.
class TopBarBalances : public platform::engine::Component {
public:
    // Found under "Balances/<name>/Value" when empty.
    platform::engine::Ref<platform::gui::Label> hardCoinText;
    platform::engine::Ref<platform::gui::Label> softCoinText;
    platform::engine::Ref<platform::gui::Label> conditionText;
    platform::engine::Ref<platform::gui::Label> moraleText;
    platform::engine::Ref<platform::gui::Label> injuriesText;

    void SetCurrentBalance();

protected:
    void Awake() override;
    void Start() override;

private:
    EventSystems::Subscription redraw;
};
