/*
 * Turns a click on its button into a request to the popup manager; a button set beforehand is
 * kept, otherwise the component's own is looked up.
 */
#include "server/shop/InAppPurchasableItemsPopupOpener.h"

#include "core/locator/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "ui/popups/PopupManager.h"

void InAppPurchasableItemsPopupOpener::Awake()
{
    if (!button) button = GetComponent<platform::gui::Button>();
    if (button) button->onClick.AddListener(this, [this] { ShowPopup(); });
}

void InAppPurchasableItemsPopupOpener::ShowPopup()
{
    if (Core::popupManager) Core::popupManager->ShowInAppPurchasableItems(false);
}
