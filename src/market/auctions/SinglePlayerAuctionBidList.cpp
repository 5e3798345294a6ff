#include "market/auctions/SinglePlayerAuctionBidList.h"

#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "market/auctions/AuctionBidModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>

namespace {

// Without a club in the store the local bid names its own club.
std::string UserTeamId(const AuctionBidModel& localBid)
{
    if (Core::GameDataView() && Core::GameDataView()->GetTeam()) {
        return Core::GameDataView()->GetTeam()->Id;
    }
    return localBid.TeamId;
}

} // namespace

void SinglePlayerAuctionBidList::AddBid(const BidRef& bid)
{
    if (!bid) {
        return;
    }
    const std::lock_guard lock(serverAcceptedAuctionBidsLock);
    if (!serverAcceptedAuctionBids) {
        serverAcceptedAuctionBids.emplace();
    }
    auto [it, added] = serverAcceptedAuctionBids->try_emplace(bid->TeamId, bid);
    if (!added && it->second->HardCoins < bid->HardCoins) {
        it->second = bid;
    }
}

void SinglePlayerAuctionBidList::AddUserLocalBid(const BidRef& bid)
{
    lastLocalUserAuctionBid = bid;
}

void SinglePlayerAuctionBidList::AddTutorialFakeBid(const BidRef& bid)
{
    AddBid(bid);
}

std::vector<SinglePlayerAuctionBidList::BidRef> SinglePlayerAuctionBidList::GetAuctionBidsSorted() const
{
    std::map<std::string, BidRef> copy;
    {
        const std::lock_guard lock(serverAcceptedAuctionBidsLock);
        if (serverAcceptedAuctionBids) {
            copy = *serverAcceptedAuctionBids;
        }
    }
    if (lastLocalUserAuctionBid) {
        auto [it, added] = copy.try_emplace(UserTeamId(*lastLocalUserAuctionBid), nullptr);
        if (added || it->second->HardCoins < lastLocalUserAuctionBid->HardCoins) {
            it->second = lastLocalUserAuctionBid->Clone();
        }
    }
    std::vector<BidRef> bids;
    bids.reserve(copy.size());
    for (auto& entry : copy) {
        bids.push_back(std::move(entry.second));
    }
    std::stable_sort(bids.begin(), bids.end(),
        [](const BidRef& x, const BidRef& y) { return AuctionBidModel::BidComparerHigherOfferFirst(*x, *y) < 0; });
    return bids;
}

SinglePlayerAuctionBidList::BidRef SinglePlayerAuctionBidList::GetHighestAuctionBidModel() const
{
    if (IsAcceptedBidsEmpty()) {
        return lastLocalUserAuctionBid;
    }
    const std::vector<BidRef> sorted = GetAuctionBidsSorted();
    return sorted.empty() ? lastLocalUserAuctionBid : sorted.front();
}

int SinglePlayerAuctionBidList::GetCurrentWinningBidHardCoin() const
{
    const BidRef highest = GetHighestAuctionBidModel();
    return highest ? highest->HardCoins : 0;
}

float SinglePlayerAuctionBidList::GetCurrentWinningBidSoftCoin() const
{
    const BidRef highest = GetHighestAuctionBidModel();
    return highest ? highest->SoftCoins : 0.0f;
}

bool SinglePlayerAuctionBidList::IsTeamWiningTheAuction(const std::string& teamId) const
{
    const BidRef highest = GetHighestAuctionBidModel();
    return highest && highest->TeamId == teamId;
}

bool SinglePlayerAuctionBidList::IsCurrentUserOnThisAuction() const
{
    {
        const std::lock_guard lock(serverAcceptedAuctionBidsLock);
        if (serverAcceptedAuctionBids && Core::GameDataView() && Core::GameDataView()->GetTeam()
            && serverAcceptedAuctionBids->contains(Core::GameDataView()->GetTeam()->Id)) {
            return true;
        }
    }
    return lastLocalUserAuctionBid != nullptr;
}

bool SinglePlayerAuctionBidList::IsEmpty() const
{
    return IsAcceptedBidsEmpty() && !lastLocalUserAuctionBid;
}

bool SinglePlayerAuctionBidList::IsAcceptedBidsEmpty() const
{
    const std::lock_guard lock(serverAcceptedAuctionBidsLock);
    return !serverAcceptedAuctionBids || serverAcceptedAuctionBids->empty();
}

SinglePlayerAuctionBidList::BidRef SinglePlayerAuctionBidList::GetAuctionBidForCurrentUserTeam() const
{
    return lastLocalUserAuctionBid;
}
