// Live auctions under load: 50 auctions listening to the fake realtime database, each receiving a
// bid every 200 ms for a minute of simulated frames (60 a second). Every bid goes through the real
// HTTP client, event parser and apply path, then the auction's bid list (parse, one-bid-per-club
// map, the bid event on the bus). Main-thread time is the main thread's CPU time running what the
// client delivered, from the stream's event to the last bus handler, which stands in for the row
// redraw; the market page's own frame is not measured here.
//
// Counters: us_per_bid, longest_frame_ms, rss_growth_kb (resident memory after the minute less
// resident memory after the first bids, with 50 clubs per auction kept: the map does not grow
// past them), bids.
#include <benchmark/benchmark.h>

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

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::services::RealtimeDatabaseClient;

constexpr int AUCTIONS = 50;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int SECONDS = 60;
// A bid every 200 ms per auction.
constexpr int BIDS_PER_SECOND = AUCTIONS * 5;
constexpr int CLUBS = 50;

std::string Id(int auction)
{
    return "a" + std::to_string(auction);
}

struct Market {
    std::filesystem::path folders = UseFirstLaunchFolders("bench-market-bids");
    platform::engine::Application app;
    testsupport::FakeGameServer server;
    testsupport::DeliveryQueue queue;
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(queue.Deliver());
    std::unique_ptr<testsupport::FakeRealtimeDatabase> database;
    std::vector<std::shared_ptr<SinglePlayerAuctionModel>> auctions;
    EventSystems::Subscription heardBids;
    long heard = 0;

    Market()
    {
        // Three streams an auction: its end date, its node until the first bid, its bids.
        server.SetConnectionThreads(4 * AUCTIONS);
        server.Start();
        database = std::make_unique<testsupport::FakeRealtimeDatabase>(server);
        Core::ResetCore();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Id = "mine";
        RealtimeDatabaseClient::Options options;
        options.baseUrl = database->BaseUrl();
        Core::realtimeDatabase->Database = RealtimeDatabaseClient::Create(options, http, queue.Deliver());
        heardBids = Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated>::Calling(
                [this] { ++heard; }, std::nullopt));
        for (int i = 0; i < AUCTIONS; ++i) {
            auto auction = std::make_shared<SinglePlayerAuctionModel>();
            auction->IdBid = Id(i);
            auction->Player = std::make_shared<PlayerModel>();
            auction->Player->Id = "p" + std::to_string(i);
            auction->Player->SoftCoinPrice = 1.5f;
            auction->EndDate = Core::dateUtils->GetServerNowTime() + std::chrono::hours(1);
            database->Set(RealtimeDatabase::AuctionBidsPath(Id(i)) + "/first", realtimebids::Bid(0, 1));
            auction->StartListeningRealtimeChanges();
            auctions.push_back(std::move(auction));
        }
    }

    ~Market()
    {
        auctions.clear();
        Core::realtimeDatabase->Database.reset();
        database.reset();
        server.Stop();
        Core::Teardown();
        std::filesystem::remove_all(folders);
    }

    double HearUntil(long count, std::chrono::seconds wait = std::chrono::seconds(10))
    {
        return realtimebids::HearUntil(queue, app, heard, count, wait);
    }
};

void FiftyAuctionsBidEvery200Ms(benchmark::State& state)
{
    for (auto _ : state) {
        Market market;
        // The 150 streams open first; only then does the minute start.
        market.HearUntil(AUCTIONS, std::chrono::seconds(120));
        const long rssBefore = realtimebids::ResidentKilobytes();
        double total = 0;
        double longest = 0;
        long written = 0;
        for (long frame = 0; frame < long{FRAMES_PER_SECOND} * SECONDS; ++frame) {
            for (const long due = (frame + 1) * BIDS_PER_SECOND / FRAMES_PER_SECOND; written < due; ++written) {
                const int auction = static_cast<int>(written % AUCTIONS);
                const int club = 1 + static_cast<int>((written / AUCTIONS) % CLUBS);
                market.database->Set(RealtimeDatabase::AuctionBidsPath(Id(auction)) + "/c" + std::to_string(club),
                    realtimebids::Bid(club, 2 + static_cast<int>(written)));
            }
            const double spent = market.HearUntil(AUCTIONS + written);
            total += spent;
            longest = std::max(longest, spent);
        }
        state.counters["us_per_bid"] = total * 1000.0 / static_cast<double>(written);
        state.counters["longest_frame_ms"] = longest;
        state.counters["rss_growth_kb"] = static_cast<double>(realtimebids::ResidentKilobytes() - rssBefore);
        state.counters["bids"] = static_cast<double>(market.heard);
    }
}
BENCHMARK(FiftyAuctionsBidEvery200Ms)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
