/*
 * Shows the special offer held in GameData and takes its purchase from the tap to the server's
 * answer. Awake finds the parts and makes the reporter; Start fills them in, or closes the popup
 * when there is no offer. A tap starts the store purchase, a successful one is reported to the
 * server, and a confirmed report lets the store finish the purchase. The offer is read again at
 * each step, because it can be withdrawn while the popup is open. The paths after a successful
 * purchase end in CloseOnceReported, which waits for the reporter to be idle.
 */
#include "server/shop/SpecialOfferPopupController.h"

#include "core/assets/ImageLoader.h"
#include "core/locator/Core.h"
#include "core/locator/IToastMessages.h"
#include "core/text/LocalizedText.h"
#include "market/economy/BaseEconomyItemController.h"
#include "market/shop/IPurchaser.h"
#include "market/shop/PurchaseReceiptModel.h"
#include "market/shop/SpecialOfferModel.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/shop/PurchaseReceiptReporter.h"
#include "server/shop/SpecialOfferTemplates.h"
#include "ui/buttons/LoadingButton.h"
#include "ui/popups/PopupBehaviour.h"

#include <string>

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = SpecialOfferTemplates;

namespace {

// An amount of 0 hides its counter, so an offer of 50 hard coins and no morale shows the first and
// not the second. A part that was not found is skipped.
void ShowAmount(const platform::engine::Ref<BaseEconomyItemController>& controller, float amount)
{
    if (!controller) return;
    controller->GetGameObject().SetActive(amount > 0);
    controller->SetValue(amount);
}

} // namespace

SpecialOfferPopupController::SpecialOfferPopupController() = default;

// Defined here, where PurchaseReceiptReporter is a complete type, as deleting the reporter
// requires.
SpecialOfferPopupController::~SpecialOfferPopupController() = default;

void SpecialOfferPopupController::Awake()
{
    auto& self = GetGameObject();
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    if (!offerTitle) offerTitle = Part<Label>(self, Parts::TITLE);
    if (!offerDescription) offerDescription = Part<Label>(self, Parts::DESCRIPTION);
    if (!offerImageLoader) offerImageLoader = Part<ImageLoader>(self, Parts::PICTURE);
    if (!hardCoinEconomyController) hardCoinEconomyController = Part<BaseEconomyItemController>(self, Parts::HARD_COIN);
    if (!softEconomyController) softEconomyController = Part<BaseEconomyItemController>(self, Parts::SOFT_COIN);
    if (!injuryConsumibleEconomyController) {
        injuryConsumibleEconomyController = Part<BaseEconomyItemController>(self, Parts::INJURY);
    }
    if (!conditionConsumibleEconomyController) {
        conditionConsumibleEconomyController = Part<BaseEconomyItemController>(self, Parts::CONDITION);
    }
    if (!moraleConsumibleEconomyController) {
        moraleConsumibleEconomyController = Part<BaseEconomyItemController>(self, Parts::MORALE);
    }
    if (!buyText) buyText = Part<Label>(self, Parts::BUY_TEXT);
    // The offer's texts are shown as sent: never markup.
    for (const auto& label : {offerTitle, offerDescription}) {
        if (label) label->richText = false;
    }
    // The same node carries two components: the plain button reports the tap, the LoadingButton
    // shows the wait.
    if (auto buy = Part<platform::gui::Button>(self, Parts::BUY)) {
        buy->onClick.AddListener(this, [this] { OnPurchaseClicked(); });
    }
    if (!buyButton) buyButton = Part<LoadingButton>(self, Parts::BUY);
    // The answers arrive later and the callbacks use this, so both are bound to the controller.
    // The other methods use the reporter without a null test and rely on Awake having made it.
    reporter = std::make_unique<PurchaseReceiptReporter>(
        platform::engine::BindToOwner(
            this, [this](const PurchaseReceiptModel& receipt) { OnReportConfirmed(receipt); }),
        platform::engine::BindToOwner(this, [this](const PurchaseReceiptModel&) { OnReportRefused(); }));
}

void SpecialOfferPopupController::Start()
{
    const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr;
    if (!offer) {
        // Withdrawn since the popup was asked for: nothing to show.
        if (popupBehaviour) popupBehaviour->OnCloseButton();
        return;
    }
    if (offerTitle) offerTitle->SetText(offer->Title);
    if (offerDescription) offerDescription->SetText(offer->Description);
    if (offerImageLoader) offerImageLoader->SetUrl(offer->BackgroundImageUrl);
    ShowAmount(hardCoinEconomyController, static_cast<float>(offer->HardCoinOffer));
    ShowAmount(softEconomyController, offer->SoftCoinOffer);
    ShowAmount(injuryConsumibleEconomyController, static_cast<float>(offer->InjuryConsumibleOffer));
    ShowAmount(conditionConsumibleEconomyController, static_cast<float>(offer->ConditionConsumibleOffer));
    ShowAmount(moraleConsumibleEconomyController, static_cast<float>(offer->MoraleConsumibleOffer));
    // The button shows the store's price for the product, or the "Buy" text when there is no
    // purchase manager or it gives no price.
    if (buyText) {
        const std::string price
            = Core::purchaseManager ? Core::purchaseManager->GetProductPrice(offer->GooglePlaySku) : std::string();
        buyText->SetText(price.empty() ? LocalizedText::Get("special_offer_buy", "Buy") : price);
    }
}

void SpecialOfferPopupController::OnPurchaseClicked()
{
    const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr;
    // Bought already, its report still out: a second purchase would be paid again.
    if (!offer || !Core::purchaseManager || !reporter->Idle()) return;
    // The store refuses a second purchase while one is under way, with its own toast.
    Core::purchaseManager->BuyProduct(offer->GooglePlaySku,
        platform::engine::BindToOwner(this, [this](bool success, const std::vector<PurchaseReceiptModel>& receipts) {
            OnPurchaseFinished(success, receipts);
        }));
}

void SpecialOfferPopupController::OnPurchaseFinished(
    bool purchaseSuccessful, const std::vector<PurchaseReceiptModel>& receipts)
{
    // A failed purchase changes nothing: the popup stays open and the player can tap again.
    if (!purchaseSuccessful) return;
    const auto offer = Core::GameData ? Core::GameData->SpecialOffer : nullptr;
    // Without its report the server would never credit what the player paid for.
    if (offer && reporter->ReportPurchase(offer->ShopItem(), receipts) > 0) {
        // A positive result means reports are on their way. The popup stays open with the button
        // loading until OnReportConfirmed or OnReportRefused ends the wait.
        if (buyButton) buyButton->ShowLoading();
        return;
    }
    CloseOnceReported();
}

// Confirms with the store exactly the receipt that the server accepted; other receipts of the
// purchase wait for their own answers.
void SpecialOfferPopupController::OnReportConfirmed(const PurchaseReceiptModel& receipt)
{
    // The server has taken it: the store may forget the purchase.
    if (Core::purchaseManager) Core::purchaseManager->ConfirmPurchase(receipt);
    CloseOnceReported();
}

void SpecialOfferPopupController::OnReportRefused()
{
    // The store keeps the purchase and hands it over again at the next start. The popup closes
    // all the same: the offer is paid, and a second tap would pay it again.
    if (IToastMessages* toast = Core::ToastMessages()) toast->ShowToast("generic_error");
    CloseOnceReported();
}

// Called after each answer, but acts only when no report is left. With two receipts out, the first
// answer returns at the test and the popup waits for the second, so an open report still blocks
// another tap.
void SpecialOfferPopupController::CloseOnceReported()
{
    if (!reporter->Idle()) return;
    if (buyButton) buyButton->HideLoading();
    if (popupBehaviour) popupBehaviour->OnCloseButton();
}
