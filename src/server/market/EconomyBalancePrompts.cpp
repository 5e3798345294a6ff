#include "server/market/EconomyBalancePrompts.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

void EconomyBalancePrompts::Confirm(const char* key, const char* defaultText, std::function<void()> accept)
{
    if (!Core::popupManager) {
        return;
    }
    const platform::engine::Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (popup) {
        popup->ShowConfirmation(LocalizedText::Get(key, defaultText), std::move(accept), [] {});
    }
}

void EconomyBalancePrompts::ShowHardCoinConfirmation()
{
    // Accepting leads to the real-money packs, which close after the purchase.
    Confirm("confirmation_not_enough_hard_coins",
        "You don't have enough tokens for this action. Want to get some more?", [] {
            if (Core::popupManager) Core::popupManager->ShowInAppPurchasableItems(true);
        });
}

void EconomyBalancePrompts::ShowConsumibleConfirmation(EconomyItem type)
{
    // Accepting leads to that kind's packs paid with hard coins, which close after the purchase.
    Confirm("confirmation_consumible_not_enough_balance",
        "You don't have enough consumibles for this action. Want to get some more?", [type] {
            if (Core::popupManager) Core::popupManager->ShowHardCoinPurchasableItems(type, true);
        });
}
