#include "market/auctions/SinglePlayerAuctionModel.h"

#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/time/DateUtils.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/SinglePlayerAuctionBidList.h"
#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"

SinglePlayerAuctionModel::SinglePlayerAuctionModel()
    : singlePlayerAuctionBidList(std::make_shared<SinglePlayerAuctionBidList>())
{}

bool SinglePlayerAuctionModel::IsCurrentUserOnThisAuction() const
{
    if (Player && Core::GameData && Core::GameData->CurrentFocusedAuctions
        && Core::GameData->CurrentFocusedAuctions->contains(Player->Id)) {
        return true;
    }
    return singlePlayerAuctionBidList->IsCurrentUserOnThisAuction();
}

int SinglePlayerAuctionModel::GetCurrentWinningBidHardCoin() const
{
    return singlePlayerAuctionBidList->GetCurrentWinningBidHardCoin();
}

float SinglePlayerAuctionModel::GetCurrentWinningBidSoftCoin() const
{
    return singlePlayerAuctionBidList->GetCurrentWinningBidSoftCoin();
}

int SinglePlayerAuctionModel::GetNextBidHardCoin() const
{
    return GetCurrentWinningBidHardCoin() + Core::configuration->GetAuctionBidHardCoinIncrease();
}

float SinglePlayerAuctionModel::GetNextBidSoftCoinToBeDisplayed() const
{
    const float price = GetPlayerBaseSoftCoin() + GetCurrentWinningBidSoftCoin();
    return price + Core::configuration->GetAuctionBidSoftCoinIncrease();
}

float SinglePlayerAuctionModel::GetNextIncrementalBidSoftCoin() const
{
    return GetCurrentWinningBidSoftCoin() + Core::configuration->GetAuctionBidSoftCoinIncrease();
}

bool SinglePlayerAuctionModel::IsTeamWiningTheAuction(const std::string& teamId) const
{
    return singlePlayerAuctionBidList->IsTeamWiningTheAuction(teamId);
}

bool SinglePlayerAuctionModel::IsFinished() const
{
    if (!EndDate) {
        return false;
    }
    return *EndDate - Core::dateUtils->GetServerNowTime() < DateTime::duration::zero();
}

bool SinglePlayerAuctionModel::IsAuctionBidsListEmpty() const
{
    return singlePlayerAuctionBidList->IsEmpty();
}

std::vector<SinglePlayerAuctionModel::BidRef> SinglePlayerAuctionModel::GetAuctionBidsSorted() const
{
    return singlePlayerAuctionBidList->GetAuctionBidsSorted();
}

SinglePlayerAuctionModel::BidRef SinglePlayerAuctionModel::GetAuctionBidForCurrentUserTeam() const
{
    return singlePlayerAuctionBidList->GetAuctionBidForCurrentUserTeam();
}

float SinglePlayerAuctionModel::GetPlayerBaseSoftCoin() const
{
    return Player ? Player->SoftCoinPrice : 0.0f;
}

void SinglePlayerAuctionModel::AddUserLocalBid(const BidRef& bid)
{
    singlePlayerAuctionBidList->AddUserLocalBid(bid);
}

void SinglePlayerAuctionModel::AddTutorialFakeBid(const BidRef& bid)
{
    singlePlayerAuctionBidList->AddTutorialFakeBid(bid);
}

void SinglePlayerAuctionModel::Read(platform::json::Reader& in, SinglePlayerAuctionModel& model)
{
    in.Read("id_bid", model.IdBid);
    in.Read("id_room", model.IdRoom);
    auto player = std::make_shared<PlayerModel>();
    if (in.ReadObject("player", *player, &PlayerModel::Read) == platform::json::FieldState::READ) {
        model.Player = std::move(player);
    }
    in.Read("end_date", model.EndDate);
    in.Read("AuctionState", model.AuctionState, StateNames());
}

void SinglePlayerAuctionModel::ReadShared(platform::json::Reader& in, std::shared_ptr<SinglePlayerAuctionModel>& model)
{
    model = std::make_shared<SinglePlayerAuctionModel>();
    Read(in, *model);
}

const platform::json::EnumNames<SinglePlayerAuctionModel::State>& SinglePlayerAuctionModel::StateNames()
{
    static const platform::json::EnumNames<State> names{
        {State::LIVE, "LIVE"},
        {State::WAITING, "WAITING"},
        {State::WON, "WON"},
        {State::LOST, "LOST"},
    };
    return names;
}
