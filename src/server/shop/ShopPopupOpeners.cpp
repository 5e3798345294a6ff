// PopupManager's openers of the shop popups, beside their templates: the popup factory includes
// no feature's templates.
#include "ui/popups/PopupManager.h"

#include "core/economy/EconomyItem.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "server/shop/HardCoinPurchasableItemPopupController.h"
#include "server/shop/InAppPurchasableItemPopupController.h"
#include "server/shop/ShopTemplates.h"

void PopupManager::ShowInAppPurchasableItems(bool autoDismiss)
{
    if (!inAppPurchasableItemsPopupTemplate)
        inAppPurchasableItemsPopupTemplate = ShopTemplates::InAppPurchasablePopup();
    const auto popup = CreatePopup(inAppPurchasableItemsPopupTemplate);
    const auto controller = popup ? popup->GetComponent<InAppPurchasableItemPopupController>()
                                  : platform::engine::Ref<InAppPurchasableItemPopupController>();
    if (!controller) return;
    controller->SetAutoDismissAfterPurchase(autoDismiss);
    controller->ShowInAppPurchasableItems();
}

void PopupManager::ShowRateAppPopup()
{
    if (!rateAppPopupTemplate) rateAppPopupTemplate = ShopTemplates::RateAppPopup();
    CreatePopup(rateAppPopupTemplate);
}

void PopupManager::ShowRateAppPopupIfConditionsMet()
{
    if (!Core::preferences) return;
    using PrefKey = Preferences::PrefKey;
    // Missing counts read as 0.
    const int shown = Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN);
    const int moments = Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN) + 1;
    IConfiguration* settings = Core::configuration.get();
    const bool due = settings && settings->GetShowAppRatePopup()
        && !Core::preferences->GetBool(PrefKey::USER_ALREADY_RATED) && shown < settings->GetRatePopupShowMaxTimes()
        && moments >= settings->GetRatePopupMomentTimes();
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, moments);
    if (!due) return;
    ShowRateAppPopup();
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN, shown + 1);
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, 0);
}

void PopupManager::ShowHardCoinPurchasableItems(EconomyItem type, bool autoDismiss)
{
    if (!hardCoinPurchasableItemsPopupTemplate) {
        hardCoinPurchasableItemsPopupTemplate = ShopTemplates::HardCoinPurchasablePopup();
    }
    const auto popup = CreatePopup(hardCoinPurchasableItemsPopupTemplate);
    const auto controller = popup ? popup->GetComponent<HardCoinPurchasableItemPopupController>()
                                  : platform::engine::Ref<HardCoinPurchasableItemPopupController>();
    if (!controller) return;
    controller->SetAutoDismissAfterPurchase(autoDismiss);
    controller->ShowHardCoinPurchasableItems(type);
}

void PopupManager::ShowSoftCoinPurchasePopup()
{
    ShowHardCoinPurchasableItems(EconomyItem::SOFT_COIN, false);
}

void PopupManager::ShowInjuriesConsumiblePurchasePopup()
{
    ShowHardCoinPurchasableItems(EconomyItem::CONSUMIBLE_INJURY, false);
}

void PopupManager::ShowMoraleConsuiblePurchasePopup()
{
    ShowHardCoinPurchasableItems(EconomyItem::CONSUMIBLE_MORALE, false);
}

void PopupManager::ShowConditionConsumiblePurchasePopup()
{
    ShowHardCoinPurchasableItems(EconomyItem::CONSUMIBLE_CONDITION, false);
}
