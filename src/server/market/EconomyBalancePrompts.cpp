#include "server/market/EconomyBalancePrompts.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"

// Accepting leads to the shop's coin packs once the shop popups stand; until then it only closes.
void EconomyBalancePrompts::Confirm(const char* key, const char* defaultText)
{
    if (!Core::popupManager) {
        return;
    }
    const platform::engine::Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (popup) {
        popup->ShowConfirmation(
            LocalizedText::Get(key, defaultText), [] {}, [] {});
    }
}

void EconomyBalancePrompts::ShowHardCoinConfirmation()
{
    Confirm(
        "confirmation_not_enough_hard_coins", "You don't have enough tokens for this action. Want to get some more?");
}

void EconomyBalancePrompts::ShowConsumibleConfirmation(EconomyItem /*type*/)
{
    Confirm("confirmation_consumible_not_enough_balance",
        "You don't have enough consumibles for this action. Want to get some more?");
}
