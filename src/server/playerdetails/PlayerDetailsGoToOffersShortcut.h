#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

class TabManager;

// The general tab's shortcut to the auction: whichever tab set is shown switches to its offers
// tab.
class PlayerDetailsGoToOffersShortcut : public platform::engine::Component {
public:
    static constexpr std::int32_t OFFERS_TAB_INDEX = 6;

    std::vector<platform::engine::Ref<TabManager>> tabManagers;

    void GoToOffers();

protected:
    void Awake() override;
};
