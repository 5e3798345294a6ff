// The auction room under load: the market page of the main frame listing 50 live auctions, each
// listening to the fake realtime database and receiving a bid every 200 ms for a minute of
// simulated frames (60 a second). Every bid goes through the real HTTP client, event parser and
// apply path, the auction's bid list and the bid event, to the shown row's redraw (its prices and
// their animation). Main-thread time per bid is the main thread's CPU time from the stream's
// event to the row redrawn; the page's frame is one frame of 1/60 s after the bids of that frame
// were delivered: the rows' price animations and countdowns, the room's clock and the layout,
// with no renderer.
//
// Counters: us_per_bid, frame_ms (mean), longest_frame_ms, rss_growth_kb (resident memory after
// the minute less resident memory after the first bids, with 50 clubs per auction kept), bids,
// row_views, wakes_per_bid (rounds of the main thread that found delivered bids, per bid).
#include <benchmark/benchmark.h>

#include "BidStreams.h"
#include "FirstLaunchFolders.h"

#include "core/events/IGenericEventSystem.h"
#include "core/events/MarketEvents.h"
#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/time/DateUtils.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Screen.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RealtimeDatabaseClient.h"
#include "server/accounts/RealtimeDatabase.h"
#include "server/gamedata/GameData.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/market/PlayerAuctionTableRowView.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/DeliveryQueue.h"
#include "support/FakeGameServer.h"
#include "support/FakeRealtimeDatabase.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int AUCTIONS = 50;
constexpr int FRAMES_PER_SECOND = 60;
constexpr int SECONDS = 60;
// A bid every 200 ms per auction.
constexpr int BIDS_PER_SECOND = AUCTIONS * 5;
constexpr int CLUBS = 50;

std::string LanguageFile()
{
    std::ifstream file(std::string(CLUB_SOURCE_DIR) + "/assets/Languages/en.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int CountRowViews(const platform::engine::GameObject& object)
{
    int count = object.GetComponent<PlayerAuctionTableRowView>() && object.ActiveInHierarchy() ? 1 : 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountRowViews(*object.GetChild(i));
    return count;
}

// The same auctions as the market benchmark's, shown in the auction room on the market page.
struct Room : realtimebids::BidStreams {
    platform::engine::Ref<platform::engine::GameObject> frame;

    Room() : BidStreams("bench-auction-room", AUCTIONS)
    {
        platform::gui::Screen::SetSize({1080, 1920});
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(LanguageFile());
        auto room = std::make_shared<AuctionRoomModel>();
        room->RoomId = "room-1";
        room->EndDate = Core::dateUtils->GetServerNowTime() + std::chrono::hours(2);
        for (const auto& auction : auctions) {
            auction->IdRoom = room->RoomId;
            room->Auctions.push_back(auction);
        }
        Core::GameData->CurrentAuctionRoom = room;
        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        AuctionRoomTemplates::AddToMarketPage(*frame);
        app.RunFrame(1.0f / 60.0f);
        frame->Find(MainFrameTemplates::PAGER)
            ->GetComponent<platform::gui::HorizontalScrollSnap>()
            ->GoToScreen(PaginationInterface::MARKET_PAGE);
        for (int i = 0; i < 120; ++i) app.RunFrame(1.0f / 60.0f);
        Core::events->Trigger<EventSystems::Market::AuctionDataReceived>();
        app.RunFrame(1.0f / 60.0f);
    }

    ~Room()
    {
        if (frame) platform::engine::Object::Destroy(frame);
        app.RunFrame(0.0f);
        Core::GameData->CurrentAuctionRoom.reset();
    }
};

void AuctionRoomFiftyAuctionsBidEvery200Ms(benchmark::State& state)
{
    for (auto _ : state) {
        Room room;
        // The 150 streams open first; only then does the minute start.
        room.HearUntil(AUCTIONS, std::chrono::seconds(120));
        const long rssBefore = realtimebids::ResidentKilobytes();
        const long wakesBefore = room.wakes;
        double bidTime = 0;
        double frameTime = 0;
        double longestFrame = 0;
        long written = 0;
        constexpr long FRAMES = long{FRAMES_PER_SECOND} * SECONDS;
        for (long frame = 0; frame < FRAMES; ++frame) {
            for (const long due = (frame + 1) * BIDS_PER_SECOND / FRAMES_PER_SECOND; written < due; ++written) {
                const int auction = static_cast<int>(written % AUCTIONS);
                const int club = 1 + static_cast<int>((written / AUCTIONS) % CLUBS);
                room.database->Set(
                    RealtimeDatabase::AuctionBidsPath(realtimebids::AuctionId(auction)) + "/c" + std::to_string(club),
                    realtimebids::Bid(club, 2 + static_cast<int>(written)));
            }
            bidTime += room.HearUntil(AUCTIONS + written);
            const double start = realtimebids::ThreadMilliseconds();
            room.app.RunFrame(1.0f / FRAMES_PER_SECOND);
            const double spent = realtimebids::ThreadMilliseconds() - start;
            frameTime += spent;
            longestFrame = std::max(longestFrame, spent);
        }
        state.counters["us_per_bid"] = bidTime * 1000.0 / static_cast<double>(written);
        state.counters["frame_ms"] = frameTime / static_cast<double>(FRAMES);
        state.counters["longest_frame_ms"] = longestFrame;
        state.counters["rss_growth_kb"] = static_cast<double>(realtimebids::ResidentKilobytes() - rssBefore);
        state.counters["bids"] = static_cast<double>(room.heard);
        state.counters["wakes_per_bid"] = static_cast<double>(room.wakes - wakesBefore) / static_cast<double>(written);
        state.counters["row_views"] = CountRowViews(*room.frame);
    }
}
BENCHMARK(AuctionRoomFiftyAuctionsBidEvery200Ms)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
