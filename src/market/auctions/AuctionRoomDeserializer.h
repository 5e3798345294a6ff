#pragma once

#include "core/api/BaseDeserializer.h"
#include "market/auctions/AuctionRoomModel.h"

// Reads one auction room; every auctioned player is marked as coming from AUCTIONS. A room
// without its list of auctions, or with an auction without a player, fails the parse
// (PARSE_ERROR), unlike a value that does not fit (MAPPING_ERROR): the caller keeps what it has.
class AuctionRoomDeserializer : public BaseDeserializer<AuctionRoomModel> {
public:
    AuctionRoomDeserializer();

    void Deserialize(std::string json, std::function<void(Result)> then) override;
    void DeserializeList(std::string dataJsonArray, std::function<void(ListResult)> then) override;
};
