/*
 * Forwards a click to the popup manager with the kind set on this component.
 */
#include "server/shop/HardCoinPurchasableItemsPopupOpener.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/popups/PopupManager.h"

void HardCoinPurchasableItemsPopupOpener::Awake()
{
    if (!button) button = GetComponent<platform::gui::Button>();
    if (button) button->onClick.AddListener(this, [this] { ShowPopup(); });
}

void HardCoinPurchasableItemsPopupOpener::ShowPopup()
{
    // The type is read at the click, so it may be changed after Awake.
    if (Core::popupManager) Core::popupManager->ShowHardCoinPurchasableItems(type, false);
}
