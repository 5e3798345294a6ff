/*
 * Shows the special player offer held in the game data and buys its player. Awake finds the parts
 * and binds the button, Start fills them or closes the popup when there is no offer, and a click
 * sends the purchase. The offer is never kept here: it is read from the store each time, because
 * it can be withdrawn while the popup is open. The answer arrives in OnSuccess or OnError, which
 * end the loading.
 */
#include "server/signing/SpecialPlayerOfferPopupController.h"

#include "core/assets/ImageLoader.h"
#include "core/locator/Core.h"
#include "core/text/TextLocalizator.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/gamedata/GameData.h"
#include "server/signing/SigningTemplates.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/toast/ToastController.h"

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = SigningTemplates;

void SpecialPlayerOfferPopupController::Awake()
{
    auto& self = GetGameObject();
    if (!fetchLoadingAndDismiss) fetchLoadingAndDismiss = Part<FetchLoadingAndDismiss>(self, Parts::OFFER_BUY);
    if (!popupBehaviour) popupBehaviour = GetComponent<PopupBehaviour>();
    if (!offerTitle) offerTitle = Part<Label>(self, Parts::OFFER_TITLE);
    if (!offerDescription) offerDescription = Part<Label>(self, Parts::OFFER_DESCRIPTION);
    if (!offerImageLoader) offerImageLoader = Part<ImageLoader>(self, Parts::OFFER_PICTURE);
    if (!hardCoinEconomyLocalizator) hardCoinEconomyLocalizator = Part<TextLocalizator>(self, Parts::OFFER_PRICE);
    // The offer's texts are shown as sent: never markup.
    for (const auto& label : {offerTitle, offerDescription}) {
        if (label) label->richText = false;
    }
    if (auto buy = Part<platform::gui::Button>(self, Parts::OFFER_BUY)) {
        buy->onClick.AddListener(this, [this] { OnPurchaseClicked(); });
    }
}

void SpecialPlayerOfferPopupController::Start()
{
    // The local copy shares ownership, so the offer stays valid for the whole method even if the
    // store lets go of it.
    const auto offer = Core::GameData ? Core::GameData->SpecialPlayerOffer : nullptr;
    if (!offer) {
        // Withdrawn since the popup was asked for: an empty offer is not shown.
        if (popupBehaviour) popupBehaviour->OnCloseButton();
        return;
    }
    if (offerTitle) offerTitle->SetText(offer->Title);
    if (offerDescription) offerDescription->SetText(offer->Description);
    if (offerImageLoader) offerImageLoader->SetUrl(offer->BackgroundImageUrl);
    // The price is the offer's own, in hard coins only, and the click checks the balance against
    // the same figure.
    if (hardCoinEconomyLocalizator) hardCoinEconomyLocalizator->SetPrice(offer->HardCoinPrice, -1, -1, -1, -1);
}

// Does nothing when the offer or its player is gone.
void SpecialPlayerOfferPopupController::OnPurchaseClicked()
{
    const auto offer = Core::GameData ? Core::GameData->SpecialPlayerOffer : nullptr;
    if (!offer || !offer->Player) return;
    // Loading starts only when Send returns true. A second tap during a purchase gets false and
    // leaves the running loading as it is. An offer of 50 hard coins sends the single target 50.
    if (purchase.Send(offer->Player, {{EconomyItem::HARD_COIN, static_cast<float>(offer->HardCoinPrice)}})
        && fetchLoadingAndDismiss) {
        fetchLoadingAndDismiss->ShowLoading();
    }
}

// Unlike the inline confirmation, this popup listens to no purchase event, so it ends the loading
// itself before closing.
void SpecialPlayerOfferPopupController::OnSuccess()
{
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->HideLoading();
    if (popupBehaviour) popupBehaviour->OnCloseButton();
}

void SpecialPlayerOfferPopupController::OnError(std::optional<ApiError> error)
{
    // Comes before the branch, since both outcomes must end the loading.
    if (fetchLoadingAndDismiss) fetchLoadingAndDismiss->HideLoading();
    if (PlayerPurchaseRequest::IsNotAvailable(error)) {
        // The offer is gone; the withdrawal has said so.
        if (popupBehaviour) popupBehaviour->OnCloseButton();
        return;
    }
    // For other errors the offer is still in the store and the popup stays open, so the user can
    // tap buy again.
    if (Core::toastController) Core::toastController->ShowGenericErrorToast();
}
