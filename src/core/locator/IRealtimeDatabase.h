#pragma once

#include "platform/services/RealtimeDatabaseClient.h"

#include <string>
#include <string_view>

// The realtime database as the live auctions below the server layer use it. RealtimeDatabase
// implements it; Core::RealtimeDatabaseView() is the connection of the moment.
class IRealtimeDatabase {
public:
    using Client = platform::services::RealtimeDatabaseClient;
    using ListenerId = Client::ListenerId;

    virtual ~IRealtimeDatabase() = default;

    // "single_player_auctions/{id}", its "bids" and its "end_date".
    static std::string AuctionPath(std::string_view auctionId);
    static std::string AuctionBidsPath(std::string_view auctionId);
    static std::string AuctionEndDatePath(std::string_view auctionId);

    virtual void Read(std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback done) = 0;
    // 0 when there is no database.
    virtual ListenerId ListenValue(
        std::string_view path, platform::engine::Owner owner, Client::SnapshotCallback onValue)
        = 0;
    virtual ListenerId ListenChild(std::string_view path, Client::ChildEvent event, platform::engine::Owner owner,
        Client::SnapshotCallback onChild)
        = 0;
    virtual void RemoveListener(ListenerId id) = 0;
};
