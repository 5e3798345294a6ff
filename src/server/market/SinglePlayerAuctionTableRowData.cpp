/*
 * Sets the height and the sorting place of an auction row, both from whether the user takes part
 * in the auction. CompareData answers for the row, CompareSeparatorWithThis for the separator, so
 * their signs for the players separator are opposite.
 */
#include "server/market/SinglePlayerAuctionTableRowData.h"

#include "market/auctions/SinglePlayerAuctionModel.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"

#include <typeinfo>

// The base is built before the member, so the player is read before the pointer is moved away. A
// null auction gives a null player and counts as not own.
SinglePlayerAuctionTableRowData::SinglePlayerAuctionTableRowData(std::shared_ptr<SinglePlayerAuctionModel> auction)
    : PlayerTableRowData(auction ? auction->Player : nullptr), Auction(std::move(auction))
{
    rowType = TableRowType::SinglePlayerAuctionTableRowData;
}

bool SinglePlayerAuctionTableRowData::IsOwn() const
{
    return Auction && Auction->IsCurrentUserOnThisAuction();
}

float SinglePlayerAuctionTableRowData::GetHeight() const
{
    return IsOwn() ? OWN_HEIGHT : HEIGHT;
}

int SinglePlayerAuctionTableRowData::CompareData(const TableRowData& other, SortType sortBy, bool descending) const
{
    // The exact classes: a subclass is another kind of row.
    if (typeid(other) == typeid(SinglePlayerAuctionTableRowData)) {
        const bool own = IsOwn();
        const bool otherOwn = static_cast<const SinglePlayerAuctionTableRowData&>(other).IsOwn();
        // Own rows come first whatever the sort column or direction; the base order applies only
        // inside each group.
        if (own != otherOwn) return own ? -1 : 1;
        return PlayerTableRowData::CompareData(other, sortBy, descending);
    }
    if (typeid(other) == typeid(TextLineSeparatorTableRowData)) {
        const std::string& key = static_cast<const TextLineSeparatorTableRowData&>(other).LocalizationKey;
        // The focused separator stands above every auction row, and the players separator between
        // the own rows and the rest.
        if (key == "table_separator_auctions_focused") return 1;
        if (key == "table_separator_auctions_players") return IsOwn() ? -1 : 1;
        return 0;
    }
    return 0;
}

int SinglePlayerAuctionTableRowData::CompareSeparatorWithThis(const std::string& separatorKey) const
{
    if (typeid(*this) != typeid(SinglePlayerAuctionTableRowData)) return 0;
    if (separatorKey == "table_separator_auctions_players") return IsOwn() ? 1 : -1;
    return 0;
}
