/*
 * Builds a running client whose auctions stream bids from a fake database, so that a benchmark can
 * write bids and time their arrival. The constructor starts the server, installs the database
 * client and subscribes to the bid event before an auction starts to listen. HearUntil then runs
 * the work that the HTTP client delivered to the queue, and the event handler raises the count
 * that this wait compares with its target. Core's globals are shared state that the constructor
 * resets and the destructor tears down, so two of these objects would overwrite each other's team
 * and database.
 */
#pragma once

#include "FirstLaunchFolders.h"
#include "RealtimeBids.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/Application.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RealtimeDatabaseClient.h"
#include "server/accounts/RealtimeDatabase.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServer.h"
#include "support/FakeRealtimeDatabase.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace realtimebids {

inline std::string AuctionId(int auction)
{
    return "a" + std::to_string(auction);
}

// The client with `count` live auctions, each listening to its bids in the fake realtime
// database, and a count of the bids it has heard.
struct BidStreams {
    // Declared first because members are initialised in declaration order: the environment must
    // name the new folders before the application and the members below it are built.
    std::filesystem::path folders;
    platform::engine::Application app;
    testsupport::FakeGameServer server;
    testsupport::DeliveryQueue queue;
    // Built from the queue, which must therefore stay declared above it.
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(queue.Deliver());
    std::unique_ptr<testsupport::FakeRealtimeDatabase> database;
    std::vector<std::shared_ptr<SinglePlayerAuctionModel>> auctions;
    EventSystems::Subscription heardBids;
    long heard = 0;
    // Rounds of the main thread that found delivered work.
    long wakes = 0;

    BidStreams(const std::string& folderName, int count) : folders(UseFirstLaunchFolders(folderName))
    {
        // Three streams an auction: its end date, its node until the first bid, its bids.
        server.SetConnectionThreads(4 * count);
        server.Start();
        database = std::make_unique<testsupport::FakeRealtimeDatabase>(server);
        Core::ResetCore();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Id = "mine";
        platform::services::RealtimeDatabaseClient::Options options;
        options.baseUrl = database->BaseUrl();
        Core::realtimeDatabase->Database
            = platform::services::RealtimeDatabaseClient::Create(options, http, queue.Deliver());
        // The handler captures this object's address, so the object must stay where it was built;
        // the deleted copy operations keep it there.
        heardBids = Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated>::Calling(
                [this] { ++heard; }, std::nullopt));
        for (int i = 0; i < count; ++i) {
            auto auction = std::make_shared<SinglePlayerAuctionModel>();
            auction->IdBid = AuctionId(i);
            auction->Player = std::make_shared<PlayerModel>();
            auction->Player->Id = "p" + std::to_string(i);
            auction->Player->Name = "Surname" + std::to_string(i) + ", Given";
            auction->Player->SoftCoinPrice = 1.5f;
            auction->EndDate = Core::dateUtils->GetServerNowTime() + std::chrono::hours(1);
            // Stored before the auction listens, so that its stream has a bid to report as soon as
            // it opens. Waiting until `heard` reaches `count` thus waits for the streams of all
            // auctions.
            database->Set(RealtimeDatabase::AuctionBidsPath(AuctionId(i)) + "/first", Bid(0, 1));
            auction->StartListeningRealtimeChanges();
            auctions.push_back(std::move(auction));
        }
    }

    ~BidStreams()
    {
        // Undone in the reverse order of the constructor: the listeners go before the client they
        // use, and the fake database before the server it was built on.
        auctions.clear();
        Core::realtimeDatabase->Database.reset();
        database.reset();
        server.Stop();
        Core::Teardown();
        std::filesystem::remove_all(folders);
    }

    BidStreams(const BidStreams&) = delete;
    BidStreams& operator=(const BidStreams&) = delete;

    // `count` is a total since construction, not an increase: after 50 first bids, waiting for 4
    // more means passing 54. If `wait` runs out the call still returns the time spent, and only
    // `heard` shows the shortfall.
    double HearUntil(long count, std::chrono::seconds wait = std::chrono::seconds(10))
    {
        return realtimebids::HearUntil(queue, app, heard, count, wait, &wakes);
    }
};

} // namespace realtimebids
