/*
 * Builds the database paths of one auction from its id. The bids and end-date paths extend the
 * auction's own, so id "42" gives "single_player_auctions/42/bids".
 */
#include "core/locator/IRealtimeDatabase.h"

namespace {

constexpr std::string_view AUCTIONS_NODE = "single_player_auctions/";

} // namespace

std::string IRealtimeDatabase::AuctionPath(std::string_view auctionId)
{
    return std::string(AUCTIONS_NODE) + std::string(auctionId);
}

std::string IRealtimeDatabase::AuctionBidsPath(std::string_view auctionId)
{
    return AuctionPath(auctionId) + "/bids";
}

std::string IRealtimeDatabase::AuctionEndDatePath(std::string_view auctionId)
{
    return AuctionPath(auctionId) + "/end_date";
}
