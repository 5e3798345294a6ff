/*
 * Fetches the daily offer when the tab is enabled and shows one of four views: the offer, the
 * countdown, the no-offer text or the error. Awake links the parts, creates the interactor and
 * subscribes to events. The offer arrives as an event rather than through the request's callback,
 * and ConfigureView checks it and picks the view. Expiry and purchase events lead to the
 * countdown, and the countdown's end leads to another fetch.
 */
#include "server/dailyoffer/DailyPlayerController.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/text/TextLocalizator.h"
#include "core/time/DateUtils.h"
#include "market/offers/DailyPlayerOfferModel.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "server/dailyoffer/DailyOfferTemplates.h"
#include "server/dailyoffer/DailyPlayerOfferInteractor.h"
#include "server/gamedata/GameData.h"
#include "server/playercard/BasePlayerController.h"
#include "server/signing/BasePlayerPurchaseConfirmationController.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"
#include "ui/popups/ConfirmationComponent.h"

using platform::gui::Label;
using platform::gui::ui::Part;
using Parts = DailyOfferTemplates;

namespace {

// Compares team ids rather than objects; a missing player, team or game data counts as "not the
// user's club".
bool IsUsersClub(const std::shared_ptr<PlayerModel>& player)
{
    const auto& team = Core::GameData ? Core::GameData->Team : nullptr;
    return player && player->SimplifiedTeam && team && player->SimplifiedTeam->Id == team->Id;
}

} // namespace

DailyPlayerController::DailyPlayerController() = default;
DailyPlayerController::~DailyPlayerController() = default;

void DailyPlayerController::Awake()
{
    auto& self = GetGameObject();
    // Each reference is looked up only while empty, so one that was set beforehand is kept.
    if (!fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation = GetComponent<FetchLoadingAndDismiss>();
    if (!contentObject) contentObject = self.Find(Parts::OFFER);
    if (!localPlayerController) localPlayerController = Part<BasePlayerController>(self, Parts::LOCAL);
    if (!opponentPlayerController) opponentPlayerController = Part<BasePlayerController>(self, Parts::OPPONENT);
    if (!offeredPlayerController) offeredPlayerController = Part<BasePlayerController>(self, Parts::OFFERED);
    if (!offeredPlayerPurchase) {
        offeredPlayerPurchase = Part<BasePlayerPurchaseConfirmationController>(self, Parts::CONFIRMATION);
    }
    // The offered card passes its player on to the confirmation, so this link has to exist before
    // ShowOffer sets the card's model.
    if (offeredPlayerController && offeredPlayerPurchase) {
        offeredPlayerController->playerPurchaseConfirmationController = offeredPlayerPurchase;
    }
    if (!playerOfferText) playerOfferText = Part<Label>(self, Parts::OFFER_TEXT);
    if (!countDown) countDown = Part<CounterDown>(self, Parts::NEXT_OFFER);
    if (countDown && !countDown->timer) countDown->timer = Part<Label>(self, Parts::NEXT_OFFER_TIMER);
    if (!nextPlayerContent) nextPlayerContent = self.Find(Parts::NEXT_OFFER);
    if (!noOfferContent) noOfferContent = self.Find(Parts::NO_OFFER);
    if (!errorMessage) errorMessage = self.Find(Parts::ERROR_TEXT);
    if (!vsImage) vsImage = self.Find(Parts::VERSUS);
    if (auto buy = Part<platform::gui::Button>(self, Parts::BUY)) {
        // Only opens the question. The tab learns of a completed purchase through the
        // PlayerPurchased event.
        buy->onClick.AddListener(this, [this] {
            if (offeredPlayerPurchase && offeredPlayerPurchase->confirmationComponent) {
                offeredPlayerPurchase->confirmationComponent->SimplyOpenConfirmation();
            }
        });
    }
    // Fetch uses the interactor without a null check, so it has to be made here, before the first
    // OnEnable.
    dailyPlayerOfferInteractor = std::make_unique<DailyPlayerOfferInteractor>();
    dailyPlayerOfferInteractor->StartInteracting();
    if (Core::events) {
        subscriptions = Core::events->Subscribe(EventSystems::Callback<&DailyPlayerController::OnDataReceived>(this));
        subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&DailyPlayerController::OnExpired>(this)));
        subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&DailyPlayerController::OnPurchased>(this)));
    }
}

void DailyPlayerController::OnEnable()
{
    // Coming back to a tab that already has its answer sends no request.
    if (!dataFetched) {
        Fetch();
    }
}

void DailyPlayerController::Fetch()
{
    // Stays false until an answer is announced, so after a failed request the next enabling tries
    // again.
    dataFetched = false;
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->ShowLoading();
    dailyPlayerOfferInteractor->GetDailyOffer(CallbackRef<IInteractorCallback>(this, life));
}

// Runs for every announced offer, including those requested by DailyPlayerOfferScheduleTrigger, so
// the tab can change without a fetch of its own.
void DailyPlayerController::OnDataReceived(const EventSystems::DataReceived::DailyPlayerOfferDataReceived& received)
{
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoadingWithAnimation();
    ConfigureView(received.DailyPlayerOffer);
}

void DailyPlayerController::ConfigureView(std::shared_ptr<DailyPlayerOfferModel> model)
{
    // Set even when the offer proves unusable: the no-offer view then stays on re-enabling instead
    // of causing a new request.
    dataFetched = true;
    dailyPlayerOfferModel = std::move(model);
    if (!CheckValidOffer(dailyPlayerOfferModel.get())) {
        ShowNoOffer();
        return;
    }
    // Started for a live offer too, while its view is hidden, so the tab renews itself whichever
    // view is up. The date can be dereferenced because CheckValidOffer has required it.
    if (countDown) {
        countDown->ConfigureAndStart(
            *dailyPlayerOfferModel->NextOfferAtDate, platform::engine::BindToOwner(this, [this] {
                // A hidden tab only drops the flag and leaves the request to its next OnEnable.
                dataFetched = false;
                if (GetGameObject().ActiveInHierarchy()) Fetch();
            }));
    }
    // A valid answer may lack an offered player or not be live; both cases show the countdown.
    if (dailyPlayerOfferModel->OfferedPlayer
        && dailyPlayerOfferModel->OfferState == DailyPlayerOfferModel::State::LIVE) {
        ShowOffer();
    } else {
        ShowNextOfferCountdown();
    }
}

// Needs both dates and both compared players, neither date past, and an offer that ends no later
// than the next one begins. At 12:00, an end at 18:00 with the next offer at 20:00 passes these
// date checks; an end at 21:00 or at 11:00 does not. The offered player may be missing here, as
// ConfigureView handles that case.
bool DailyPlayerController::CheckValidOffer(const DailyPlayerOfferModel* model) const
{
    if (!model || !model->NextOfferAtDate || !model->OfferFinishesAtDate || !model->OponentPlayer || !model->LocalPlayer
        || !Core::dateUtils) {
        return false;
    }
    if (Core::dateUtils->IsPastDate(*model->NextOfferAtDate) || Core::dateUtils->IsPastDate(*model->OfferFinishesAtDate)
        || *model->OfferFinishesAtDate > *model->NextOfferAtDate) {
        return false;
    }
    // An offered player whose uid GameData already finds makes the offer invalid, so the tab shows
    // the no-offer text.
    const std::string uid = model->OfferedPlayer ? model->OfferedPlayer->Uid : std::string();
    return !(Core::GameData && Core::GameData->GetPlayerByUniqueId(uid));
}

// Finds the view to show by comparing addresses, so the argument has to be one of these four
// members itself. A copy of the reference would match none of them and hide all four. Views that
// were not found are skipped.
void DailyPlayerController::ShowOnly(const platform::engine::Ref<platform::engine::GameObject>& shown)
{
    for (const auto* view : {&contentObject, &nextPlayerContent, &noOfferContent, &errorMessage}) {
        if (*view) (*view)->SetActive(view == &shown);
    }
}

void DailyPlayerController::ShowOffer()
{
    ShowOnly(contentObject);
    // Relies on ConfigureView having checked the model and its OfferedPlayer; both are
    // dereferenced below without a test.
    const auto& model = *dailyPlayerOfferModel;
    if (localPlayerController) localPlayerController->SetPlayerModel(model.LocalPlayer);
    if (opponentPlayerController) opponentPlayerController->SetPlayerModel(model.OponentPlayer);
    if (offeredPlayerController) offeredPlayerController->SetPlayerModel(model.OfferedPlayer);
    // When the player set against the user's is from the user's own club, "VS" is hidden and
    // another sentence is used.
    const bool self = IsUsersClub(model.OponentPlayer);
    if (vsImage) vsImage->SetActive(!self);
    if (playerOfferText) {
        const char* key = self ? "market_daily_offer_text_self" : "market_daily_offer_text";
        std::string text = Core::localizationManager
            ? Core::localizationManager->GetString(
                key, "After analyzing next match, we think {0} can be a great signing.")
            : std::string("After analyzing next match, we think {0} can be a great signing.");
        // Replaces the first placeholder, three characters long: "we think {0} can" with the name
        // X becomes "we think X can". A translation without a placeholder is shown unchanged.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, model.OfferedPlayer->Name);
        // Markup is off because the text contains a player's name, which should appear literally.
        playerOfferText->richText = false;
        playerOfferText->SetText(text);
    }
}

void DailyPlayerController::ShowNoOffer()
{
    ShowOnly(noOfferContent);
}

void DailyPlayerController::ShowNextOfferCountdown()
{
    ShowOnly(nextPlayerContent);
}

// Switches the view at once, without waiting for the answer to the trigger's refetch.
void DailyPlayerController::OnExpired(const EventSystems::Scheduled::DailyPlayerOfferExpired&)
{
    ShowNextOfferCountdown();
}

void DailyPlayerController::OnPurchased(const EventSystems::DataReceived::PlayerPurchased& purchased)
{
    // The event reports purchases of other players too, so the uid has to match the offered one.
    if (dailyPlayerOfferModel && dailyPlayerOfferModel->OfferedPlayer && purchased.purchasedPlayer
        && purchased.purchasedPlayer->Uid == dailyPlayerOfferModel->OfferedPlayer->Uid) {
        ShowNextOfferCountdown();
    }
}

void DailyPlayerController::OnError(std::optional<ApiError>)
{
    ShowOnly(errorMessage);
    if (fetchLoadingAndDismissAnimation) fetchLoadingAndDismissAnimation->HideLoadingWithAnimation();
}

// Pairs with StartInteracting in Awake; the interactor is null if Awake never ran.
void DailyPlayerController::OnDestroy()
{
    if (dailyPlayerOfferInteractor) dailyPlayerOfferInteractor->StopInteracting();
}
