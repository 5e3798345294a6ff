#pragma once

#include "core/economy/EconomyItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Button;
}

// A button that opens the hard-coin shop of its kind, which stays open for more purchases.
class HardCoinPurchasableItemsPopupOpener : public platform::engine::Component {
public:
    EconomyItem type = EconomyItem::SOFT_COIN;
    platform::engine::Ref<platform::gui::Button> button;

    void ShowPopup();

protected:
    void Awake() override;
};
