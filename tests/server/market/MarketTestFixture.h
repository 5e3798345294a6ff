/*
 * Gives market tests a signed-in game whose HTTP server and realtime bid database are both fakes,
 * with helpers to build auctions, place bids and move time. SetUp points the realtime client at
 * the fake database and subscribes handlers that turn each event into a short line in `seen`, so a
 * test can assert what was announced and in which order. Tests put bids under BidPath, advance
 * with Run, Until or WaitForApiRequests, and compare Shown, the model's view, with HeldByDatabase,
 * the same ranking worked out from the raw data.
 */
#pragma once

#include "../players/PlayersTestFixture.h"

#include "core/events/MarketEvents.h"
#include "market/auctions/AuctionBidModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/services/RealtimeDatabaseClient.h"
#include "server/accounts/RealtimeDatabase.h"
#include "support/FakeRealtimeDatabase.h"

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// A signed-in club (club-1, 10 hard coins, 5 M soft coins) at the fake server, whose realtime
// database other clubs write their bids into. The clock the server time is read from moves with
// the frames that Run advances.
class MarketTestFixture : public PlayersTestFixture {
public:
    void OnBidUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerBidUpdated& e)
    {
        // An event without a bid gives "bid p1 none " with a trailing space, because the separator
        // is added before the coins are looked at.
        seen.push_back("bid " + e.PlayerId + " " + (e.UpdatedBid ? e.UpdatedBid->TeamId : "none") + " "
            + (e.UpdatedBid ? std::to_string(e.UpdatedBid->HardCoins) : ""));
    }
    void OnAuctionUpdated(const EventSystems::SingleAuctionPlayer::AuctionPlayerUpdated& e)
    {
        seen.push_back("auction " + (e.SinglePlayerAuction ? StateName(e.SinglePlayerAuction->AuctionState) : "none"));
    }
    void OnNotAccepted(const EventSystems::SingleAuctionPlayer::CurrentUserLastBidNotAccepted& e)
    {
        seen.push_back("not accepted " + e.PlayerId);
    }
    void OnRoom(const EventSystems::Market::AuctionDataReceived&) { seen.push_back("room"); }

protected:
    using Auction = std::shared_ptr<SinglePlayerAuctionModel>;
    using State = SinglePlayerAuctionModel::State;

    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        platform::services::RealtimeDatabaseClient::Options options;
        options.baseUrl = database.BaseUrl();
        // The client reads its time from the app through a callback that captures this fixture, so
        // the client has to be released before the fixture goes; TearDown resets it.
        options.schedule = platform::services::RealtimeDatabaseClient::ScheduleOnMainThread(
            [this] { return app.GetTime().UnscaledTime(); });
        Core::realtimeDatabase->Database = platform::services::RealtimeDatabaseClient::OnSharedHttpClient(options);
        server.Answer("MakeAuctionBid", testsupport::FakeResponse::Json(FixtureText("auction_bid_accepted.json")));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MarketTestFixture::OnBidUpdated>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MarketTestFixture::OnAuctionUpdated>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MarketTestFixture::OnNotAccepted>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&MarketTestFixture::OnRoom>(this)));
    }

    void TearDown() override
    {
        auctions.clear();
        Core::GameData->CurrentAuctionRoom.reset();
        // The map is reached through its pointer unchecked, so a test that takes the map away has
        // to put one back before it ends.
        Core::GameData->CurrentFocusedAuctions->clear();
        Core::realtimeDatabase->Database.reset();
        PlayersTestFixture::TearDown();
    }

    static std::string StateName(State state)
    {
        switch (state) {
        case State::LIVE:
            return "LIVE";
        case State::WAITING:
            return "WAITING";
        case State::WON:
            return "WON";
        case State::LOST:
            return "LOST";
        }
        // Reached only for a value outside the four cases above.
        return "?";
    }

    // An auction of player `playerId` (price 1.5 M) ending `secondsLeft` from now, kept alive by
    // the test.
    Auction MakeAuction(const std::string& idBid, const std::string& playerId, double secondsLeft = 3600)
    {
        // AuctionState stays at the model's default; a test that needs another state sets it on
        // the returned auction.
        auto auction = std::make_shared<SinglePlayerAuctionModel>();
        auction->IdBid = idBid;
        auction->IdRoom = "room-1";
        auction->Player = std::make_shared<PlayerModel>();
        auction->Player->Id = playerId;
        auction->Player->Uid = "u-" + playerId;
        auction->Player->Name = "Auctioned " + playerId + ", Player";
        auction->Player->SoftCoinPrice = 1.5f;
        // The cast turns fractional seconds into the clock's own ticks. The default 3600 ends the
        // auction one hour from server now, and a negative value gives one whose end has already
        // passed.
        auction->EndDate = Core::dateUtils->GetServerNowTime()
            + std::chrono::duration_cast<DateTime::duration>(std::chrono::duration<double>(secondsLeft));
        auctions.push_back(auction);
        return auction;
    }

    // The team name fills three fields: "club-2" gives user-club-2 and Manager club-2 as well.
    // HeldByDatabase reads team_id and hard_coins back, so those keys must match there.
    static nlohmann::json Bid(const std::string& team, int hard, double soft = 0.01)
    {
        return {{"team_id", team}, {"user_id", "user-" + team}, {"user_picture", ""}, {"user_name", "Manager " + team},
            {"hard_coins", hard}, {"soft_coins", soft}};
    }

    static std::string BidPath(const std::string& idBid, const std::string& key)
    {
        return RealtimeDatabase::AuctionBidsPath(idBid) + "/" + key;
    }

    // "team:hard" of every bid shown, highest first.
    static std::vector<std::string> Shown(const SinglePlayerAuctionModel& auction)
    {
        // The order is taken from GetAuctionBidsSorted and not sorted again, so a wrong order in
        // the model shows up in the comparison.
        std::vector<std::string> out;
        for (const auto& bid : auction.GetAuctionBidsSorted()) {
            out.push_back(bid->TeamId + ":" + std::to_string(bid->HardCoins));
        }
        return out;
    }

    // The highest bid of each club in the database, as the screens must show it.
    std::vector<std::string> HeldByDatabase(const std::string& idBid) const
    {
        std::map<std::string, int> best;
        const auto bids = database.Get(RealtimeDatabase::AuctionBidsPath(idBid));
        // A path that holds no object leaves the map empty, and the result is then an empty list.
        if (bids.is_object()) {
            for (const auto& [key, bid] : bids.items()) {
                const std::string team = bid.at("team_id");
                // A club with several bids keeps its largest: 3, 7 and 5 leave 7. The first bid is
                // compared with 0.
                best[team] = std::max(best.contains(team) ? best[team] : 0, bid.at("hard_coins").get<int>());
            }
        }
        std::vector<std::pair<int, std::string>> ranked;
        for (const auto& [team, hard] : best) {
            // Negated amounts let the plain ascending sort put the highest bid first and break
            // ties by team name: a with 5, b with 9 and c with 5 come out as b:9, a:5, c:5.
            ranked.emplace_back(-hard, team);
        }
        std::sort(ranked.begin(), ranked.end());
        std::vector<std::string> out;
        for (const auto& [hard, team] : ranked) {
            out.push_back(team + ":" + std::to_string(-hard));
        }
        return out;
    }

    // Frames of real length, moving the pinned clock along, until `done` or `seconds` passed.
    bool Run(
        double seconds, const std::function<bool()>& done = [] { return false; })
    {
        // The same step as the 100 ms added to the pinned clock below. Changing one without the
        // other would let server time and frame time drift apart.
        constexpr double FRAME = 0.1;
        for (double t = 0; t < seconds; t += FRAME) {
            localNow = localNow.load() + std::chrono::milliseconds(100);
            app.Advance(FRAME);
            if (done()) {
                return true;
            }
        }
        // Covers a `seconds` of zero or less, where no frame ran. With the default `done` the
        // result is false, which then means only that the time has passed.
        return done();
    }

    bool Until(const std::function<bool()>& done) { return PumpUntil(done); }

    // The game server's requests, without the realtime database's.
    std::vector<testsupport::RecordedRequest> ApiRequests() const
    {
        // The realtime database is built on the same server, so the request path is what tells the
        // two kinds of traffic apart.
        std::vector<testsupport::RecordedRequest> out;
        for (auto& request : server.Requests()) {
            if (request.path == "/src/api.php") {
                out.push_back(std::move(request));
            }
        }
        return out;
    }

    bool WaitForApiRequests(std::size_t count)
    {
        // Ends at `count` or more; a test that needs the exact number has to check it afterwards.
        return PumpUntil([&] { return server.RequestsFor("/src/api.php") >= count; });
    }

    // A file of the fake server's fixture folder, whole.
    static std::string FixtureText(const std::string& name)
    {
        // A file that cannot be opened gives an empty string and no error, so a misspelt name
        // shows only later, in the answer built from it.
        std::ifstream in(testsupport::FakeGameServer::DefaultFixtures() / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::FakeRealtimeDatabase database{server};
    std::vector<Auction> auctions;
};
