#pragma once

#include "core/time/DateTime.h"
#include "platform/json/FieldState.h"

#include <memory>
#include <string>
#include <vector>

class SinglePlayerAuctionModel;

namespace platform::json {
class Reader;
}

// The auctions of one period, in server order.
class AuctionRoomModel {
public:
    std::string RoomId;
    DateTime EndDate{};
    std::vector<std::shared_ptr<SinglePlayerAuctionModel>> Auctions;

    bool IsFinished() const;

    static void Read(platform::json::Reader& in, AuctionRoomModel& model);
    // The same, answering what was found under "auctions".
    static platform::json::FieldState ReadRoom(platform::json::Reader& in, AuctionRoomModel& model);
};
