/*
 * Carries one player purchase from the checks to the answer. Send tests squad room and balance,
 * then passes this object to the interactor as the callback. Each answer first clears the sending
 * flag and stops the interactor, and only then reaches the listener. An answer that the player is
 * not found also removes the player from the offers in the game data, so the listener already sees
 * the store without it.
 */
#include "server/signing/PlayerPurchaseRequest.h"

#include "core/api/ApiErrorCodes.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/MarketEvents.h"
#include "core/events/ScheduledEvents.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "market/scouting/ScoutingModel.h"
#include "server/api/AnswerSteps.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayersInteractor.h"
#include "squad/models/PlayerModel.h"
#include "ui/toast/ToastController.h"

#include <algorithm>

PlayerPurchaseRequest::PlayerPurchaseRequest(IInteractorCallback& listener) : listener(listener)
{}

PlayerPurchaseRequest::~PlayerPurchaseRequest()
{
    // The interactor exists only once a Send has passed its checks.
    if (interactor) {
        interactor->StopInteracting();
    }
}

bool PlayerPurchaseRequest::Send(
    const std::shared_ptr<PlayerModel>& toBuy, const EconomyBalancePurchaseProxy::Targets& prices)
{
    if (sending || !toBuy) {
        return false;
    }
    // A missing proxy counts as a refusal: without the check nothing is sent.
    if (!Core::playersSquadLimitProxy || !Core::playersSquadLimitProxy->CanAcquireNewPlayer()) {
        return false;
    }
    if (!Core::economyBalancePurchaseProxy || !Core::economyBalancePurchaseProxy->HasEnoughBalance(prices)) {
        return false;
    }
    if (!interactor) {
        interactor = std::make_unique<PlayersInteractor>();
    }
    // The flag and the player are set before the request starts, so an answer finds both in place
    // whenever it comes.
    sending = true;
    player = toBuy;
    interactor->StartInteracting();
    interactor->PurchasePlayer(toBuy, CallbackRef<IInteractorCallback>(this, life));
    return true;
}

void PlayerPurchaseRequest::OnSuccess()
{
    // Cleared before the listener is told, so that it sees IsSending as false and may send again
    // from its handler.
    sending = false;
    interactor->StopInteracting();
    listener.OnSuccess();
}

void PlayerPurchaseRequest::OnError(std::optional<ApiError> error)
{
    sending = false;
    interactor->StopInteracting();
    // The error is read here before it is moved to the listener below.
    if (IsNotAvailable(error) && player) {
        WithdrawOffer(*player);
        if (Core::toastController) {
            Core::toastController->ShowToast(NOT_AVAILABLE_KEY);
        }
    }
    listener.OnError(std::move(error));
}

bool PlayerPurchaseRequest::IsNotAvailable(const std::optional<ApiError>& error)
{
    // An answer without an error value is not "not available", so listeners treat it as a general
    // failure.
    return error && error->ErrorCode == ApiErrorCodes::PLAYER_NOT_FOUND;
}

// The caller must hold its own share of the player: the erasures drop the store's shares, and the
// later comparisons still read this reference. OnError meets this through its player member.
void PlayerPurchaseRequest::WithdrawOffer(const PlayerModel& withdrawn)
{
    if (!Core::GameData) {
        return;
    }
    GameData& store = *Core::GameData;
    Log::DebugInfo("[PlayerPurchaseRequest] The player " + withdrawn.Id + " is no longer offered.");
    // Null entries never match, so they stay in their lists.
    const auto same = [&withdrawn](const std::shared_ptr<PlayerModel>& p) { return p && p->Equals(&withdrawn); };
    // erase_if returns how many entries went: one match gives 1 and raises the event, no match
    // gives 0 and stays silent. The list itself remains, even when emptied.
    if (store.CurrentScouting && std::erase_if(store.CurrentScouting->Players, same) > 0) {
        AnswerSteps::Raise(EventSystems::Market::ScoutingDataReceived{});
    }
    if (store.PromisesOffer && store.PromisesOffer->Players && std::erase_if(*store.PromisesOffer->Players, same) > 0) {
        AnswerSteps::Raise(EventSystems::DataReceived::PromisesOfferDataReceived{store.PromisesOffer});
    }
    if (same(store.DailyPlayerOffer)) {
        store.DailyPlayerOffer.reset();
        AnswerSteps::Raise(EventSystems::Scheduled::DailyPlayerOfferExpired{});
    }
    // This offer is dropped without an event; its popup closes itself when it hears the error.
    if (store.SpecialPlayerOffer && same(store.SpecialPlayerOffer->Player)) {
        store.SpecialPlayerOffer.reset();
    }
}
