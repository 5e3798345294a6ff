// One child of an auction's bids node as the bid list reads it: any bytes, parsed within the
// database client's limits, then checked and mapped into a bid. A bid that comes out must be one
// the server could have written: a club, coins not below zero, texts within their bound.
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/SinglePlayerAuctionBidList.h"
#include "platform/json/BoundedParse.h"
#include "platform/services/DataSnapshot.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto value = platform::json::ParseBounded(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) {
        return 0;
    }
    static const auto list = std::make_shared<SinglePlayerAuctionBidList>();
    const auto bid = list->ReadBid(platform::services::DataSnapshot("k", std::move(*value)));
    if (bid
        && (bid->TeamId.empty() || bid->HardCoins < 0 || !std::isfinite(bid->SoftCoins) || bid->SoftCoins < 0
            || bid->Username.size() > SinglePlayerAuctionBidList::MAX_BID_TEXT_BYTES)) {
        std::abort();
    }
    return 0;
}
