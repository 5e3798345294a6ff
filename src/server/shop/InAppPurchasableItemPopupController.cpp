/*
 * Binds the popup's rows to the shop's hard-coin packs and keeps a connecting notice up until the
 * purchase manager reports itself initialized. Awake collects the rows and texts;
 * ShowInAppPurchasableItems then hands each pack to the row of the same index and hides the
 * surplus rows. ShowLoading keeps the notice and waitingForStore in step, and Update polls while
 * that flag is set: the first call that finds the store answered refreshes the prices of the
 * filled rows and ends the wait.
 */
#include "server/shop/InAppPurchasableItemPopupController.h"

#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/text/LocalizedText.h"
#include "market/shop/IPurchaser.h"
#include "market/shop/ShopModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/shop/InAppPurchasableController.h"
#include "server/shop/ShopTemplates.h"
#include "ui/popups/PopupBehaviour.h"

#include <algorithm>

void InAppPurchasableItemPopupController::Awake()
{
    BasePurchasableItemPopupController::Awake();
    const auto& root = GetGameObject();
    // A list that already has rows is kept as it stands. A path that finds no object adds nothing,
    // so the list can be shorter than IN_APP_ROWS.
    if (controllers.empty()) {
        for (std::size_t i = 0; i < ShopTemplates::IN_APP_ROWS; ++i) {
            const auto row = root.Find(ShopTemplates::RowPath(i));
            if (row) controllers.push_back(row->GetComponent<InAppPurchasableController>());
        }
    }
    if (!loadingObject) loadingObject = root.Find(ShopTemplates::LOADING);
    namespace ui = platform::gui::ui;
    if (auto title = ui::Part<platform::gui::Label>(root, ShopTemplates::TITLE)) {
        title->SetText(LocalizedText::Get("shop_hard_coins_title", "Tokens"));
    }
    if (auto loading = ui::Part<platform::gui::Label>(root, ShopTemplates::LOADING)) {
        loading->SetText(LocalizedText::Get("shop_loading_prices", "Connecting to the store..."));
    }
}

void InAppPurchasableItemPopupController::ShowInAppPurchasableItems()
{
    const auto shop = Core::GameData ? Core::GameData->Shop : nullptr;
    if (!shop) {
        if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast("generic_error");
        ClosePopup();
        return;
    }
    // The smaller count keeps both lists in range: with 6 rows, 8 packs fill 6, while 2 packs fill
    // 2 and leave 4 hidden.
    filled = std::min(shop->HardCoinItems.size(), controllers.size());
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (!controllers[i]) continue;
        // A row with no pack of the shop behind it would be an empty button.
        controllers[i]->GetGameObject().SetActive(i < filled);
        if (i < filled) controllers[i]->SetData(shop->HardCoinItems[i], CallbackRef<IPurchaseCallback>(this, this));
    }
    ShowLoading(!Core::purchaseManager || !Core::purchaseManager->IsInitialized());
    if (popupBehaviour) popupBehaviour->Show();
}

void InAppPurchasableItemPopupController::Update()
{
    if (!waitingForStore || !Core::purchaseManager || !Core::purchaseManager->IsInitialized()) return;
    for (std::size_t i = 0; i < filled; ++i) {
        if (controllers[i]) controllers[i]->RefreshPrice();
    }
    ShowLoading(false);
}

void InAppPurchasableItemPopupController::ShowLoading(bool loading)
{
    waitingForStore = loading;
    if (loadingObject) loadingObject->SetActive(loading);
}
