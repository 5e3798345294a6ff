#pragma once

#include "server/squadtables/PlayerTableRowData.h"

#include <memory>

class SinglePlayerAuctionModel;

// One auction of the room. The user's auctions are taller and come before the others, framed by
// the two auction separators.
class SinglePlayerAuctionTableRowData : public PlayerTableRowData {
public:
    static constexpr float OWN_HEIGHT = 182.0f;

    explicit SinglePlayerAuctionTableRowData(std::shared_ptr<SinglePlayerAuctionModel> auction);

    std::shared_ptr<SinglePlayerAuctionModel> Auction;

    float GetHeight() const override;
    int CompareData(const TableRowData& other, SortType sortBy, bool descending) const override;
    int CompareSeparatorWithThis(const std::string& separatorKey) const override;

private:
    bool IsOwn() const;
};
