#pragma once

#include "core/api/IDataReceiver.h"

#include <memory>

class AuctionRoomModel;
class ScoutingModel;
class ScoutingSpeedUpResultModel;

// Applies the answers of MarketInteractor: the room (the server's or the tutorial's) and the
// scouting list are read on a worker, stored in GameData on the main thread, and then announced.
class MarketDataReceiver : public IDataReceiver {
public:
    void OnDataModelUpdate(int requestId, const std::string& data) override;

    // The auctions the user bid on (by the stored list) go to the focused auctions and start
    // listening; an auction focused already keeps its object and the room's copy is dropped.
    static void ApplyRoom(std::shared_ptr<AuctionRoomModel> room);
    static void ApplyTutorialRoom(std::shared_ptr<AuctionRoomModel> room);
    // An unreadable list stores its absence and is announced too.
    static void ApplyScouting(std::shared_ptr<ScoutingModel> scouting);
    static void ApplyScoutingSpeedUp(std::shared_ptr<ScoutingSpeedUpResultModel> result);
    // Keeps the list's next date for the next launch and schedules it.
    static void ScheduleScoutingRefresh();
};
