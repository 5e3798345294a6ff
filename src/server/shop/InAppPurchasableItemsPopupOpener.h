#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform::gui {
class Button;
}

// A button that opens the real-money packs, which stay open for more purchases.
class InAppPurchasableItemsPopupOpener : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Button> button;

    void ShowPopup();

protected:
    void Awake() override;
};
