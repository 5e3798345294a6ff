#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class AuctionRoomModel;

// Applies the answers of MarketInteractor: the room (the server's or the tutorial's) is read on a
// worker, stored in GameData on the main thread, and then announced.
class MarketDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // The auctions the user bid on (by the stored list) go to the focused auctions and start
    // listening; an auction focused already keeps its object and the room's copy is dropped.
    static void ApplyRoom(std::shared_ptr<AuctionRoomModel> room);
    static void ApplyTutorialRoom(std::shared_ptr<AuctionRoomModel> room);
};
