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

#include "BidStreams.h"
#include "FirstLaunchFolders.h"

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

constexpr int AUCTIONS = 50;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int SECONDS = 60;
// A bid every 200 ms per auction.
constexpr int BIDS_PER_SECOND = AUCTIONS * 5;
constexpr int CLUBS = 50;

// The auctions and their streams alone, without the page that shows them.
struct Market : realtimebids::BidStreams {
    Market() : BidStreams("bench-market-bids", AUCTIONS) {}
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
                market.database->Set(
                    RealtimeDatabase::AuctionBidsPath(realtimebids::AuctionId(auction)) + "/c" + std::to_string(club),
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
