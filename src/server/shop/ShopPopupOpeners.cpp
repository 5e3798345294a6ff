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

namespace {

// A shop popup made from its template, made on first use, told whether to close after a purchase;
// empty when it could not be made.
template <typename Controller>
platform::engine::Ref<Controller> CreateShopPopup(PopupManager& manager, platform::engine::Template& popupTemplate,
    platform::engine::Template (*make)(), bool autoDismiss)
{
    // popupTemplate refers to a member of the manager, so the tree made here stays there for the
    // next call.
    if (!popupTemplate) popupTemplate = make();
    const auto popup = manager.CreatePopup(popupTemplate);
    // A popup that was not created and one without the controller both give an empty reference,
    // which the callers test before use.
    auto controller = popup ? popup->GetComponent<Controller>() : platform::engine::Ref<Controller>();
    if (controller) controller->SetAutoDismissAfterPurchase(autoDismiss);
    return controller;
}

} // namespace

void PopupManager::ShowInAppPurchasableItems(bool autoDismiss)
{
    const auto controller = CreateShopPopup<InAppPurchasableItemPopupController>(
        *this, inAppPurchasableItemsPopupTemplate, &ShopTemplates::InAppPurchasablePopup, autoDismiss);
    // The template turns showOnCreated off, so the popup depends on this call after its creation.
    if (controller) controller->ShowInAppPurchasableItems();
}

void PopupManager::ShowRateAppPopup()
{
    if (!rateAppPopupTemplate) rateAppPopupTemplate = ShopTemplates::RateAppPopup();
    // No controller call follows: unlike the shop popups, this template leaves showOnCreated as it
    // is.
    CreatePopup(rateAppPopupTemplate);
}

// Counts one more moment and shows the popup when enough have passed. With 3 moments needed and at
// most 2 showings, calls 1 and 2 only store the count, call 3 shows the popup and resets it to 0,
// call 6 shows it again, and after that shown < 2 fails for good.
void PopupManager::ShowRateAppPopupIfConditionsMet()
{
    if (!Core::preferences) return;
    using PrefKey = Preferences::PrefKey;
    // Missing counts read as 0.
    const int shown = Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN);
    const int moments = Core::preferences->GetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN) + 1;
    IConfiguration* settings = Core::configuration.get();
    // Without a configuration nothing is due, yet the moment is still counted below.
    const bool due = settings && settings->GetShowAppRatePopup()
        && !Core::preferences->GetBool(PrefKey::USER_ALREADY_RATED) && shown < settings->GetRatePopupShowMaxTimes()
        && moments >= settings->GetRatePopupMomentTimes();
    // Stored before the early return, or the moments that show nothing would never add up.
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, moments);
    if (!due) return;
    ShowRateAppPopup();
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN, shown + 1);
    Core::preferences->SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, 0);
}

// One template serves every kind; the type reaches the controller only after the popup exists.
void PopupManager::ShowHardCoinPurchasableItems(EconomyItem type, bool autoDismiss)
{
    const auto controller = CreateShopPopup<HardCoinPurchasableItemPopupController>(
        *this, hardCoinPurchasableItemsPopupTemplate, &ShopTemplates::HardCoinPurchasablePopup, autoDismiss);
    if (controller) controller->ShowHardCoinPurchasableItems(type);
}

// This opener and the three after it differ only in the kind, and pass false so that the popup is
// told to stay open after a purchase.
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
