/*
 * Compares, copies and reads single bids; both comparers look at hard coins alone and answer -1 or
 * 1.
 */
#include "market/auctions/AuctionBidModel.h"

#include "platform/json/Reader.h"

bool AuctionBidModel::Equals(const AuctionBidModel* other) const
{
    return other != nullptr && other->TeamId == TeamId && other->HardCoins == HardCoins
        && other->SoftCoins == SoftCoins;
}

std::shared_ptr<AuctionBidModel> AuctionBidModel::Clone() const
{
    return std::make_shared<AuctionBidModel>(*this);
}

int AuctionBidModel::BidComparerHigherOfferFirst(const AuctionBidModel& x, const AuctionBidModel& y)
{
    // Test the result for below 0, as a sort predicate must: with 50 against 50 both directions
    // give 1, so neither goes first.
    return x.HardCoins > y.HardCoins ? -1 : 1;
}

int AuctionBidModel::BidComparerLowerOfferFirst(const AuctionBidModel& x, const AuctionBidModel& y)
{
    return x.HardCoins < y.HardCoins ? -1 : 1;
}

void AuctionBidModel::Read(platform::json::Reader& in, AuctionBidModel& model)
{
    in.Read("team_id", model.TeamId);
    in.Read("user_id", model.UserId);
    in.Read("user_picture", model.UserPicture);
    in.Read("user_name", model.Username);
    in.Read("hard_coins", model.HardCoins);
    in.Read("soft_coins", model.SoftCoins);
    in.Read("BaseSoftCoinsForPlayer", model.BaseSoftCoinsForPlayer);
}
