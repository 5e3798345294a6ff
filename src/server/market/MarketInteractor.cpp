/*
 * Sends the market's requests and shows the user's own bid before the server has answered. Answers
 * go to the market receiver, except that closing an auction goes to the player receiver. Until the
 * tutorial is finished, the room is read from a bundled file and bids stay local, though both pass
 * through the same receiver and model code as real ones. One callback slot is shared by the
 * requests, so a later call replaces the caller kept by an earlier one.
 */
#include "server/market/MarketInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/api/IDataReceiver.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "market/economy/EconomyBalancePurchaseProxy.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "platform/engine/Bind.h"
#include "server/accounts/UserManager.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

using Id = MarketInteractor::RequestId;
// The close answer is a player purchase: the player receiver adds a won player to the squad.
constexpr int RESOLVE_REQUEST_ID = 2;

// The numbered placeholders stay in the address until FillUrl replaces them for a request.
std::string Url(std::string_view parameters)
{
    return ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, parameters);
}

// Looked up for each request rather than kept, so a pool that is set or replaced later is still
// found.
std::shared_ptr<IDataReceiver> MarketReceiver()
{
    return Core::DataReceiverPool ? Core::DataReceiverPool->MarketDataReceiver : nullptr;
}

// Without a loaded team this is an empty text, and a request is still sent with it.
std::string TeamId()
{
    return Core::GameData && Core::GameData->Team ? Core::GameData->Team->Id : std::string();
}

} // namespace

// Placeholders are filled by position. In the bid address the bid parameter carries the player's
// id, whereas in the close address it carries the auction's IdBid.
MarketInteractor::MarketInteractor()
    : BaseInteractor("MarketInteractor"),
      GET_AUCTION(Url("req=Auctions&team={0}")),
      BID_FOR_PLAYER(Url("req=MakeAuctionBid&team={0}&bid={1}&tokens={2}")),
      RESOLVE_AUCTION(Url("req=AuctionClose&team={0}&bid={1}")),
      GET_SCOUTED_PLAYERS(Url("req=player_scout_get")),
      SPEED_UP_SCOUTING(Url("req=player_scout_speed_up"))
{}

void MarketInteractor::FetchAuction(Caller caller)
{
    callback = std::move(caller);
    if (TutorialProgress::IsTutorialFinished()) {
        if (Core::apiExecutor) {
            Core::apiExecutor->DoGet(static_cast<int>(Id::GET_AUCTION), ApiConsts::FillUrl(GET_AUCTION, {TeamId()}),
                ExecutorCallback(), MarketReceiver(), true);
        }
        return;
    }
    if (Core::streamingAssetsLoader) {
        // The file loads asynchronously and the lambda uses this object, so it is bound to life
        // rather than passed bare.
        Core::streamingAssetsLoader->LoadJsonAsynch(TUTORIAL_AUCTION_FOLDER, TUTORIAL_AUCTION_FILE,
            platform::engine::BindToOwner(life, [this](const std::string& text) { SetTutorialAuctions(text); }));
    }
}

void MarketInteractor::SetTutorialAuctions(const std::string& text)
{
    // Delivered under the tutorial's own id, which leads to ApplyTutorialRoom with its fresh end
    // date and rival bid.
    if (const auto receiver = MarketReceiver()) {
        receiver->OnDataModelUpdate(static_cast<int>(Id::GET_TUTORIAL_AUCTION), text);
    }
}

void MarketInteractor::PlaceBid(const AuctionRef& auction, Caller caller)
{
    callback = std::move(caller);
    // A bid that cannot be placed ends here: nothing is sent or changed, and the caller is kept
    // but not called.
    if (!auction || !auction->Player || !CanPlaceNextBid(auction)) {
        return;
    }
    if (TutorialProgress::IsTutorialFinished()) {
        // The amount has to be read before UpdateAuctionModel adds the own bid, so that the server
        // is sent the same step that the local model records.
        const std::string url = ApiConsts::FillUrl(
            BID_FOR_PLAYER, {TeamId(), auction->Player->Id, std::to_string(auction->GetNextBidHardCoin())});
        if (Core::apiExecutor) {
            Core::apiExecutor->DoPost(static_cast<int>(Id::BID_FOR_PLAYER), url, ApiExecutor::FormBody{},
                ExecutorCallback(), MarketReceiver(), true);
        }
        // ApplyRoom later uses this list to pick the user's auctions out of a fetched room. An id
        // is stored once however often the user bids, and tutorial bids are left out so they
        // cannot affect a real room.
        if (Core::preferences) {
            auto bidded = Core::preferences->GetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED);
            if (std::find(bidded.begin(), bidded.end(), auction->Player->Id) == bidded.end()) {
                bidded.push_back(auction->Player->Id);
                Core::preferences->SetList(Preferences::PrefKey::AUCTION_PLAYERS_BIDDED, bidded);
            }
        }
    }
    // Runs without waiting for the answer, and in the tutorial it is the whole effect of a bid.
    UpdateAuctionModel(auction);
}

bool MarketInteractor::CanPlaceNextBid(const AuctionRef& auction) const
{
    // Without the balance proxy no bid is allowed, whereas a missing squad limit proxy below
    // merely skips that check.
    if (!auction || !Core::economyBalancePurchaseProxy) {
        return false;
    }
    // The soft part of a bid is the base price plus the increase. If the own bid is 3 tokens and
    // 1000 + 200 soft coins, and the next one needs 4 and 1300, the balance is checked for 1 and
    // 100. With no own bid the full amounts are checked.
    const auto own = Core::GameData ? Core::GameData->GetCurrentUserBidForAuction(auction) : nullptr;
    const float ownHard = own ? static_cast<float>(own->HardCoins) : 0.0f;
    const float ownSoft = own ? own->BaseSoftCoinsForPlayer + own->SoftCoins : 0.0f;
    if (Core::playersSquadLimitProxy && auction->Player
        && !Core::playersSquadLimitProxy->CanBidForPlayer(*auction->Player)) {
        return false;
    }
    // The own previous bid is committed already: only the rise is paid again.
    return Core::economyBalancePurchaseProxy->HasEnoughBalance({
        {EconomyItem::HARD_COIN, static_cast<float>(auction->GetNextBidHardCoin()) - ownHard},
        {EconomyItem::SOFT_COIN, auction->GetNextBidSoftCoinToBeDisplayed() - ownSoft},
    });
}

void MarketInteractor::UpdateAuctionModel(const AuctionRef& auction)
{
    // Needs an auction with a player, which PlaceBid has checked. The amounts are read before the
    // bid is added, since they describe the step after the bids already known.
    auto bid = std::make_shared<AuctionBidModel>();
    bid->HardCoins = auction->GetNextBidHardCoin();
    bid->SoftCoins = auction->GetNextIncrementalBidSoftCoin();
    bid->BaseSoftCoinsForPlayer = auction->Player->SoftCoinPrice;
    bid->TeamId = TeamId();
    if (Core::GameData && Core::GameData->Team) {
        bid->UserId = Core::GameData->Team->UserId;
    }
    if (Core::userManager) {
        bid->Username = Core::userManager->GetUsername();
        bid->UserPicture = Core::userManager->GetPictureUrl();
    }
    // The auction changes first, then the focused auctions, and the event comes last, so its
    // listeners see both updated.
    auction->AddUserLocalBid(bid);
    if (Core::GameData) {
        Core::GameData->UpdateCurrentFocusedAuctionForPlayer(auction);
    }
    if (Core::events) {
        Core::events->Trigger(EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated{auction->Player->Id, bid});
    }
}

void MarketInteractor::ResolveSinglePlayerAuction(const AuctionRef& auction, Caller caller)
{
    // With no bid of the user there is nothing to close: the caller is told of success at once, no
    // request is sent, and the stored callback is left alone.
    if (!auction || !auction->IsCurrentUserOnThisAuction()) {
        if (caller) {
            caller->OnSuccess();
        }
        return;
    }
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(RESOLVE_REQUEST_ID, ApiConsts::FillUrl(RESOLVE_AUCTION, {TeamId(), auction->IdBid}),
            ExecutorCallback(), Core::DataReceiverPool ? Core::DataReceiverPool->PlayerDataReceiver : nullptr, true);
    }
}

// The answer reaches ApplyScouting, which replaces the list and schedules the next refresh.
void MarketInteractor::FetchScoutedPlayers(Caller caller)
{
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(
            static_cast<int>(Id::GET_SCOUTED_PLAYERS), GET_SCOUTED_PLAYERS, ExecutorCallback(), MarketReceiver(), true);
    }
}

// No price is known or checked here. The answer brings the cost together with the new list, and
// ApplyScoutingSpeedUp charges it.
void MarketInteractor::SpeedUpScouting(Caller caller)
{
    callback = std::move(caller);
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(
            static_cast<int>(Id::SPEED_UP_SCOUTING), SPEED_UP_SCOUTING, ExecutorCallback(), MarketReceiver(), true);
    }
}
