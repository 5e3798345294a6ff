/*
 * Drives the market page through taps, drags and page changes against a fake server and a fake
 * realtime database, and checks what the rows then show. A room answer registered with the server
 * ends up in Core::GameData->CurrentAuctionRoom once the page is shown, and from there becomes the
 * table's rows, which the helpers read back by player id. Bids written to the database reach an
 * auction after StartListeningRealtimeChanges, so tests follow an auction before they write bids
 * for it. Time moves on through app.Advance, Run and PumpUntil, and a check placed before the
 * matching wait would read the old screen.
 */
#include "MarketTestFixture.h"

#include "../MainScreenSetup.h"

#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/Image.h"
#include "platform/gui/RecyclingList.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Ui.h"
#include "server/market/AuctionController.h"
#include "server/market/AuctionPlayersTableViewController.h"
#include "server/market/AuctionRoomTemplates.h"
#include "server/market/PlayerAuctionTableRowView.h"
#include "server/market/SinglePlayerAuctionTableRowData.h"
#include "server/squadtables/PlayerAlignementTableRowData.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableView.h"
#include "ui/tables/TextLineSeparatorTableRowData.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <cstdlib>

using Room = AuctionRoomTemplates;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The market page of the main frame at the fake server, as a player sees it.
class AuctionRoomTest : public MarketTestFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the server and app used below belong to it. The
        // answers are registered before the frame is built, so a fetch finds them whenever a page
        // starts one.
        MarketTestFixture::SetUp();
        testsupport::SetUpMainScreenServices();
        server.Answer("Auctions", testsupport::FakeResponse::Json(FixtureText("auction_room.json")));
        server.Answer("AuctionClose", testsupport::FakeResponse::Json(FixtureText("auction_close_won.json")));
        frame = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        // The room is hung into a page of the frame, so the frame has to be instantiated before
        // this call.
        AuctionRoomTemplates::AddToMarketPage(*frame);
        app.Advance(0.5);
    }

    // Scrolls the pager and lets 1.5 seconds pass for the move. It does not wait for a download,
    // so callers that need the room pump for it themselves.
    void ShowPage(int page)
    {
        frame->Find(MainFrameTemplates::PAGER)->GetComponent<platform::gui::HorizontalScrollSnap>()->GoToScreen(page);
        app.Advance(1.5);
    }

    // The market page, then the room's answer applied.
    void OpenRoom()
    {
        ShowPage(PaginationInterface::MARKET_PAGE);
        ASSERT_TRUE(PumpUntil([] { return Core::GameData->CurrentAuctionRoom != nullptr; }));
        // The wait above ends as soon as the model holds the room. This extra half second gives
        // the table time to build its rows from it, which Row and RowText depend on.
        app.Advance(0.5);
    }

    // Builds the full path of a part inside the auction room, on the page at index 1 of
    // PAGE_NAMES. An empty path yields the room's own object with a trailing slash, which is how
    // the error panel test reaches the AuctionController.
    static std::string Body(const std::string& path)
    {
        return std::string(MainFrameTemplates::MAIN_FRAME) + "/" + MainFrameTemplates::PAGES + "/"
            + MainFrameTemplates::PAGE_NAMES[1] + "/Body/" + Room::AUCTION_ROOM + "/" + path;
    }

    TableView& Table() { return driver.Part<TableView>(Body(Room::TABLE)); }

    // The list as it reads: separators by key, auctions by player id.
    std::vector<std::string> Order()
    {
        std::vector<std::string> order;
        // A table that was never filled has no data and reads as an empty list, so Order can be
        // polled inside PumpUntil before the first rows exist.
        if (!Table().TableData) return order;
        for (const auto& row : *Table().TableData) {
            // A row of neither type is left out, so the size of the result counts separators and
            // auctions alone.
            if (auto* separator = dynamic_cast<TextLineSeparatorTableRowData*>(row.get())) {
                order.push_back(separator->LocalizationKey);
            } else if (auto* auction = dynamic_cast<SinglePlayerAuctionTableRowData*>(row.get())) {
                order.push_back(auction->Auction->Player->Id);
            }
        }
        return order;
    }

    // The shown row of a player's auction.
    platform::engine::GameObject& Row(const std::string& playerId)
    {
        // Searches the list's current children on each call, because the list recycles its views
        // and a child may show another auction after a scroll or a reorder. Look the row up again
        // after such a change instead of keeping the reference.
        auto& rows = driver.Get(Body(Room::ROWS));
        for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
            auto child = rows.GetChild(i);
            auto view = child->GetComponent<PlayerAuctionTableRowView>();
            // Inactive children are passed over, as are those without a row view or without an
            // auction, so the player id is read from a row that is really shown.
            if (child->ActiveInHierarchy() && view && view->GetAuction() && view->GetAuction()->Player->Id == playerId)
                return *child;
        }
        // Throwing makes a missing row fail the test with the player's name, and lets the
        // scrolling test assert that a row is out of view.
        throw testsupport::PartError("no row shows " + playerId);
    }

    // Goes through Row, so it throws PartError when the player's row is not on screen.
    std::string RowText(const std::string& playerId, const char* part)
    {
        return testsupport::ScreenDriver::Text(driver.Get(Row(playerId), part));
    }

    // The sprite of the bid button tells the user's standing in the auction: plain, leading,
    // outbid or won.
    std::string BidSprite(const std::string& playerId)
    {
        return driver.Get(Row(playerId), Room::ROW_BID_BUTTON).GetComponent<platform::gui::Image>()->sprite;
    }

    std::size_t RoomRequests() const
    {
        std::size_t count = 0;
        // Filters by the req parameter, so bids and closing calls do not add to the count.
        for (const auto& r : ApiRequests()) count += r.Param("req") == "Auctions" ? 1 : 0;
        return count;
    }

    // Looks in the downloaded room first and then among the focused auctions, so an auction
    // missing from the room list can still be found. Returns null when neither holds the player;
    // the room itself must already be present.
    Auction RoomAuction(const std::string& playerId)
    {
        for (const auto& auction : Core::GameData->CurrentAuctionRoom->Auctions) {
            if (auction->Player->Id == playerId) return auction;
        }
        for (const auto& [id, auction] : *Core::GameData->CurrentFocusedAuctions) {
            if (auction->Player->Id == playerId) return auction;
        }
        return nullptr;
    }

    // The part's pixels within a tolerance of the colour, as a share of its pixels.
    static float ShareNear(const testsupport::ScreenShot& shot, const platform::engine::GameObject& part,
        platform::render::Color color, int tolerance = 40)
    {
        const auto box = shot.Box(part);
        // A part without area gives a share of 0, which fails the "greater than" checks and avoids
        // a division by zero.
        if (box.Area() <= 0) return 0;
        int near = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const auto c = shot.Picture().At(x, y);
                // The distance is the sum of the three channel differences, without alpha. For
                // example (10, 20, 30) against (20, 30, 50) gives 10 + 10 + 20 = 40, just inside
                // the default tolerance.
                const int distance = std::abs(int(c.r) - int(color.r)) + std::abs(int(c.g) - int(color.g))
                    + std::abs(int(c.b) - int(color.b));
                near += distance <= tolerance ? 1 : 0;
            }
        }
        return float(near) / float(box.Area());
    }

    // Initialised from the base fixture's app, which is constructed before the members of this
    // class.
    testsupport::ScreenDriver driver{app};
    platform::engine::Ref<platform::engine::GameObject> frame;
};

// The two auction separators frame the user's auctions, whatever the order they are given in,
// and without an auction of the user there are none.
TEST_F(AuctionRoomTest, UserAuctionsComeFirstBetweenTheTwoSeparators)
{
    const Auction a = MakeAuction("b-a", "a");
    const Auction b = MakeAuction("b-b", "b");
    const Auction c = MakeAuction("b-c", "c");
    // The table is filled directly through its controller, without showing the page or downloading
    // a room, so the three auctions made here are its whole input.
    auto& controller = driver.Part<AuctionPlayersTableViewController>(Body(Room::TABLE));
    controller.FillTableView(AuctionPlayersTableViewController::Auctions{a, b, c});
    // The order among auctions the user has no part in is not fixed by this test, so the ids are
    // compared unordered.
    EXPECT_THAT(Order(), testing::UnorderedElementsAre("a", "b", "c"));
    EXPECT_EQ(Order().size(), 3u) << "no separators without an auction of the user";

    // The user's club in these tests is club-1, and a local bid by it turns c into one of the
    // user's auctions. Since c is passed last, finding it at index 1 below shows that the table
    // sorts its rows.
    auto own = std::make_shared<AuctionBidModel>();
    own->TeamId = "club-1";
    own->HardCoins = 2;
    c->AddUserLocalBid(own);
    controller.FillTableView(AuctionPlayersTableViewController::Auctions{a, b, c});
    const auto order = Order();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "table_separator_auctions_focused");
    EXPECT_EQ(order[1], "c");
    EXPECT_EQ(order[2], "table_separator_auctions_players");
    EXPECT_THAT(std::vector<std::string>(order.begin() + 3, order.end()), testing::UnorderedElementsAre("a", "b"));
    // A row with a bid of the user is twice as high as a plain one, 2 * 91 = 182. The height
    // follows from the auction, so it changes when the user bids.
    EXPECT_EQ(SinglePlayerAuctionTableRowData(c).GetHeight(), 182);
    EXPECT_EQ(SinglePlayerAuctionTableRowData(a).GetHeight(), 91);
}

// What each separator answers against the rows of the screens above the table, and those rows
// against it, as one consistent order.
TEST_F(AuctionRoomTest, SeparatorsAndRowsAnswerEachOtherConsistently)
{
    const Auction other = MakeAuction("b-o", "o");
    const Auction own = MakeAuction("b-u", "u");
    auto bid = std::make_shared<AuctionBidModel>();
    bid->TeamId = "club-1";
    own->AddUserLocalBid(bid);
    auto player = [](PlayerModel::PlayerPosition position) {
        auto p = std::make_shared<PlayerModel>();
        p->CurrentPositionInField = position;
        return std::make_shared<PlayerAlignementTableRowData>(p);
    };
    using Position = PlayerModel::PlayerPosition;
    // The expected value is the separator's answer: -1 puts it before the row, 1 after it, and 0
    // leaves the two unordered.
    struct Case {
        const char* key;
        std::shared_ptr<TableRowData> row;
        int expected;
    };
    // Read together, the auction cases give focused separator, own auction, players separator,
    // other auction. The squad cases give formation separator, striker, bench separator, bench
    // player, not-called separator. A sort needs both sides of a pair to agree, or the result
    // would depend on which one is asked.
    const Case cases[] = {
        {"table_separator_auctions_focused", std::make_shared<SinglePlayerAuctionTableRowData>(own), -1},
        {"table_separator_auctions_players", std::make_shared<SinglePlayerAuctionTableRowData>(own), 1},
        {"table_separator_auctions_players", std::make_shared<SinglePlayerAuctionTableRowData>(other), -1},
        {"team_field_bench", std::make_shared<SinglePlayerAuctionTableRowData>(other), 0},
        {"team_field_bench", player(Position::BENCH), -1},
        {"team_field_not_called", player(Position::BENCH), 1},
        {"team_field_bench", player(Position::NOT_CALLED), -1},
        {"team_field_bench", player(Position::ST), 1},
        {"team_field_formation", player(Position::ST), -1},
    };
    for (const auto& c : cases) {
        const TextLineSeparatorTableRowData separator(c.key);
        EXPECT_EQ(separator.CompareData(*c.row, TableRowData::SortType::NOTHING, false), c.expected) << c.key;
        // The reverse answer must be the exact negative. For the unrelated pair with 0 the row's
        // own answer is not checked.
        if (c.expected != 0) {
            EXPECT_EQ(c.row->CompareData(separator, TableRowData::SortType::NOTHING, false), -c.expected) << c.key;
        }
    }
}

// The page downloads the room after the refresh delay and lists it: names, prices, time left.
TEST_F(AuctionRoomTest, ShowingTheMarketPageFetchesTheRoomAfterTheDelay)
{
    // SetUp has already let the frame run for half a second, so this shows that building the frame
    // does not fetch the room by itself.
    EXPECT_EQ(RoomRequests(), 0u);
    ShowPage(PaginationInterface::MARKET_PAGE);
    ASSERT_TRUE(PumpUntil([] { return Core::GameData->CurrentAuctionRoom != nullptr; }));
    app.Advance(0.5);
    // Exactly one request, which is the baseline for the return to the page at the end of the
    // test.
    EXPECT_EQ(RoomRequests(), 1u);
    EXPECT_THAT(Order(), testing::UnorderedElementsAre("p71", "p72", "p73"));
    EXPECT_EQ(RowText("p71", Room::ROW_NAME), "L. Tarrant") << "the initial and the surname";
    EXPECT_THAT(RowText("p71", Room::ROW_VALUE), HasSubstr("1.5"));
    EXPECT_THAT(RowText("p71", Room::ROW_VALUE), testing::Not(HasSubstr("hardcoin"))) << "the base price alone";
    EXPECT_THAT(RowText("p71", Room::ROW_NEXT_BID), HasSubstr("hardcoin"));
    EXPECT_FALSE(RowText("p71", Room::ROW_TIME_LEFT).empty());
    // The auction state mark belongs to auctions the user has bid on, and here there is no bid
    // yet.
    EXPECT_FALSE(driver.Visible(driver.Get(Row("p71"), Room::ROW_AUCTION_STATE)));

    // Away and back with the room held: the countdown only.
    ShowPage(PaginationInterface::HOME_PAGE);
    ShowPage(PaginationInterface::MARKET_PAGE);
    // Together with the 1.5 seconds inside ShowPage the market page is up for 3.5 seconds, and the
    // count must still be one.
    app.Advance(2.0);
    EXPECT_EQ(RoomRequests(), 1u);
}

// A failed room request swaps the list for the error panel until the next fetch.
TEST_F(AuctionRoomTest, FailedRoomShowsTheErrorPanelUntilTheNextFetch)
{
    // Replaces the answer from SetUp, and has to do so before the page is first shown, because
    // showing it starts the fetch.
    server.Answer("Auctions", testsupport::FakeResponse::ApiError(500, "down"));
    ShowPage(PaginationInterface::MARKET_PAGE);
    auto& controller = driver.Part<AuctionController>(Body(""));
    // Waits on the controller's error state, as the model offers no room to wait for after a
    // failed answer.
    ASSERT_TRUE(PumpUntil([&] { return controller.IsShowingError(); }));
    app.Advance(0.5);
    EXPECT_TRUE(driver.Visible(Body(Room::ERROR_PANEL)));
    EXPECT_FALSE(driver.Visible(Body(Room::CONTENT)));

    server.Answer("Auctions", testsupport::FakeResponse::Json(FixtureText("auction_room.json")));
    // Leaving and returning is enough to fetch again here, whereas a room that is already held is
    // not requested a second time.
    ShowPage(PaginationInterface::HOME_PAGE);
    ShowPage(PaginationInterface::MARKET_PAGE);
    // The three rows are awaited along with the cleared error, so the checks below do not run
    // against a list that is still empty.
    ASSERT_TRUE(PumpUntil([&] { return !controller.IsShowingError() && Order().size() == 3; }));
    app.Advance(0.5);
    EXPECT_FALSE(driver.Visible(Body(Room::ERROR_PANEL)));
    EXPECT_TRUE(driver.Visible(Body(Room::CONTENT)));
}

// The room downloads; another club bids through the database; the user bids twice from the row
// and the server takes only the first; three seconds after the last bid the row shows the
// accepted bid; the auction ends and the won player joins the squad.
TEST_F(AuctionRoomTest, FromTheRoomThroughTheUsersBidToTheWonPlayerInTheSquad)
{
    // Written before the auction is followed, so the end date is there when listening starts and
    // the timer has something to count to.
    database.Set("single_player_auctions/bid-71/end_date", "2024-01-02 09:05:00");
    OpenRoom();
    const Auction auction = RoomAuction("p71");
    ASSERT_TRUE(auction);
    // The player's details follow the auction; the room alone reads no bids.
    auction->StartListeningRealtimeChanges();
    // A running timer shows that the realtime data has arrived, so the bid written next reaches an
    // auction that is being followed.
    ASSERT_TRUE(PumpUntil([&] { return auction->IsTimerPlaying(); }));
    database.Set(BidPath("bid-71", "k1"), Bid("club-2", 2));
    ASSERT_TRUE(PumpUntil([&] { return Shown(*auction) == std::vector<std::string>{"club-2:2"}; }));

    // Each tap offers one coin more than the highest bid shown, the user's own included: club-2
    // stands at 2, so the first tap bids 3 and the second 4. The auction shows one entry per club,
    // so 4 takes the place of 3.
    driver.Tap(Row("p71"), Room::ROW_BID_BUTTON);
    app.Advance(0.1);
    // The row is looked up again because the first bid moves the auction below the focused
    // separator.
    driver.Tap(Row("p71"), Room::ROW_BID_BUTTON);
    app.Advance(0.1);
    EXPECT_THAT(Shown(*auction), ElementsAre("club-1:4", "club-2:2"));
    EXPECT_EQ(Order().front(), "table_separator_auctions_focused");
    EXPECT_EQ(Order().at(1), "p71");
    EXPECT_EQ(BidSprite("p71"), Room::BID_LEADING_SPRITE);
    // One room download and two bids make three requests.
    ASSERT_TRUE(WaitForApiRequests(3));
    // The server took the first bid only and wrote it where every client reads it.
    seen.clear();
    database.Set(BidPath("bid-71", "k2"), Bid("club-1", 3));
    // The bids shown do not change at this point, since the local 4 still stands above the
    // accepted 3. The recorded event is the sign that the database bid has arrived.
    ASSERT_TRUE(PumpUntil([&] { return std::find(seen.begin(), seen.end(), "bid p71 club-1 3") != seen.end(); }));
    Run(0.5);
    // In the row's text the amount follows a closing bracket, so the pattern matches the whole
    // number from its first digit and not the end of a longer one.
    EXPECT_THAT(RowText("p71", Room::ROW_VALUE), HasSubstr("> 4")) << "the local bid shows until reconciled";

    // Just over the three seconds after which the local bid gives way to the accepted one. The
    // value drops from 4 to 3, and the next bid becomes 3 + 1 = 4.
    Run(3.1);
    EXPECT_THAT(Shown(*auction), ElementsAre("club-1:3", "club-2:2"));
    EXPECT_THAT(RowText("p71", Room::ROW_VALUE), HasSubstr("> 3"));
    EXPECT_THAT(RowText("p71", Room::ROW_NEXT_BID), HasSubstr("> 4"));
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p71"), Room::ROW_AUCTION_STATE)));

    // Runs until the auction's end is reached, with 300 as the limit. The auction then waits for
    // the closing answer before it counts as won.
    ASSERT_TRUE(Run(300, [&] { return auction->AuctionState == State::WAITING; }));
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p71"), Room::ROW_WAITING_STATE)));
    Run(1.0);
    // The state and the squad are awaited together, so the checks below do not run before the
    // player has joined.
    ASSERT_TRUE(PumpUntil([&] { return auction->AuctionState == State::WON && SquadIds().size() == 4; }));
    app.Advance(0.2);
    EXPECT_EQ(SquadIds().back(), "p71");
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p71"), Room::ROW_WIN_STATE)));
    EXPECT_EQ(BidSprite("p71"), Room::BID_WON_SPRITE);
}

// The room as the user sees it with one auction led and one outbid.
TEST_F(AuctionRoomTest, ScreenshotOfTheRoomWithLeadingAndOutbidMarks)
{
    // The purse has to cover a bid on both auctions at once, because coins bid on the first are no
    // longer free for the second.
    Core::GameData->Manager->HardCoinBalance = 40;
    database.Set("single_player_auctions/bid-71/end_date", "2024-01-02 09:05:00");
    database.Set("single_player_auctions/bid-73/end_date", "2024-01-02 09:40:00");
    OpenRoom();
    const Auction led = RoomAuction("p71");
    const Auction outbid = RoomAuction("p73");
    for (const auto& auction : {led, outbid}) auction->StartListeningRealtimeChanges();
    // Both timers must run before the taps, so that the database bids written later reach auctions
    // that are already followed.
    ASSERT_TRUE(PumpUntil([&] { return led->IsTimerPlaying() && outbid->IsTimerPlaying(); }));
    driver.Tap(Row("p71"), Room::ROW_BID_BUTTON);
    app.Advance(0.2);
    driver.Tap(Row("p73"), Room::ROW_BID_BUTTON);
    app.Advance(0.2);
    // The server takes both bids, then another club outbids the user on one.
    const int ledBid = led->GetAuctionBidForCurrentUserTeam()->HardCoins;
    // The amounts are read from the auctions instead of being written as numbers, so the test does
    // not depend on the opening prices in the fixture.
    const int outbidBid = outbid->GetAuctionBidForCurrentUserTeam()->HardCoins;
    // The accepted bids equal the local ones, so reconciling them changes no amount. On bid-73 the
    // other club then goes 5 higher, which makes the user outbid there while still leading on
    // bid-71.
    database.Set(BidPath("bid-71", "k1"), Bid("club-1", ledBid));
    database.Set(BidPath("bid-73", "k1"), Bid("club-1", outbidBid));
    database.Set(BidPath("bid-73", "k2"), Bid("club-2", outbidBid + 5));
    ASSERT_TRUE(PumpUntil([&] { return !Shown(*outbid).empty() && Shown(*outbid).front().starts_with("club-2"); }));
    // Each own bid is reconciled three seconds after its answer, which a loaded machine may bring late.
    ASSERT_TRUE(PumpUntil([&] {
        // Each poll also moves time on by half a second, since the reconciling depends on elapsed
        // time as well as on the server's answer.
        Run(0.5);
        return BidSprite("p71") == Room::BID_LEADING_SPRITE && BidSprite("p73") == Room::BID_OUTBID_SPRITE;
    }));
    const auto order = Order();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "table_separator_auctions_focused");
    // An outbid auction stays in the user's group. The order of the two within it is left open.
    EXPECT_THAT(
        std::vector<std::string>(order.begin() + 1, order.begin() + 3), testing::UnorderedElementsAre("p71", "p73"));
    EXPECT_EQ(order[3], "table_separator_auctions_players");
    EXPECT_EQ(order[4], "p72");
    EXPECT_EQ(BidSprite("p71"), Room::BID_LEADING_SPRITE);
    EXPECT_EQ(BidSprite("p73"), Room::BID_OUTBID_SPRITE);
    EXPECT_EQ(BidSprite("p72"), Room::BID_SPRITE);
    EXPECT_THAT(RowText("p72", Room::ROW_VALUE), testing::Not(HasSubstr("hardcoin"))) << "the base price alone";

    const auto shot = testsupport::ScreenShot::Take(driver, "auction_room.png");
    const auto bid = [&](const std::string& id) -> platform::engine::GameObject& {
        return driver.Get(Row(id), Room::ROW_BID_BUTTON);
    };
    // More than half is asked for instead of nearly all, since the button's label and icon also
    // take up pixels.
    EXPECT_GT(ShareNear(shot, bid("p71"), Palette::ACCEPT), 0.5f) << "the leading mark";
    EXPECT_GT(ShareNear(shot, bid("p73"), Palette::MORALE), 0.5f) << "the outbid mark";
    EXPECT_GT(ShareNear(shot, bid("p72"), Palette::ACTION), 0.5f) << "no mark without the user";
    // Two colours mean the background and something drawn on it; an empty part would show one.
    EXPECT_GE(shot.Colours(driver.Get(Row("p72"), Room::ROW_NAME), 0.01f), 2) << "the name is written";
    EXPECT_EQ(RowText("p72", Room::ROW_NAME), "E. Moss");
    // Quality 58 of 100: two whole stars and most of a third; the striker's marker alone.
    EXPECT_GE(shot.Colours(driver.Get(Row("p72"), Room::ROW_QUALITY), 0.05f), 2) << "the stars are drawn";
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p72"), std::string(Room::ROW_POSITIONS) + "/ST")));
    EXPECT_FALSE(driver.Visible(driver.Get(Row("p72"), std::string(Room::ROW_POSITIONS) + "/GK")));
    // The goalkeeper's marker on another row shows that the markers follow the player and are not
    // the same on all rows.
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p73"), std::string(Room::ROW_POSITIONS) + "/GK")));
    // The share is lower than for the buttons because the name, stars, prices and button cover
    // much of the row.
    EXPECT_GT(ShareNear(shot, Row("p72"), Palette::ROW), 0.3f) << "the row's own background";
    EXPECT_TRUE(shot.NotFlat(Body(Room::CLOCK)));
}

// Without the coins for the next bid the row sends nothing and prompts for more.
TEST_F(AuctionRoomTest, NotEnoughCoinsPromptsInsteadOfBidding)
{
    Core::GameData->Manager->HardCoinBalance = 0;
    OpenRoom();
    // Counted after the room has arrived, so a bid that was sent would be the difference.
    const std::size_t before = ApiRequests().size();
    driver.Tap(Row("p72"), Room::ROW_BID_BUTTON);
    app.Advance(1.0);
    const std::string popup = PopupTemplates::CONFIRMATION_POPUP;
    ASSERT_TRUE(driver.Visible(popup));
    EXPECT_THAT(
        driver.Text(testsupport::PartPath({popup, PopupTemplates::CONFIRMATION_MESSAGE})), HasSubstr("enough tokens"));
    // The condition is never met, so this pumps up to its limit and gives a stray request time to
    // show up. The result is ignored on purpose.
    PumpUntil([] { return false; }, 10);
    EXPECT_EQ(ApiRequests().size(), before);
    // The refusal comes before the local bid is added, so the auction must not show an offer that
    // was never sent.
    EXPECT_TRUE(RoomAuction("p72")->IsAuctionBidsListEmpty());
    const auto shot = testsupport::ScreenShot::Take(driver, "auction_not_enough.png");
    EXPECT_TRUE(shot.Uncovered(testsupport::PartPath({popup, PopupTemplates::ACCEPT})));
}

// Two bids applied in one delivery: the row ends on the last of them.
TEST_F(AuctionRoomTest, TwoBidsInOneFrameShowTheLast)
{
    OpenRoom();
    const Auction auction = RoomAuction("p72");
    auction->StartListeningRealtimeChanges();
    // The stream must be open before the write, so that both bids come as one later event and not
    // as part of the first reading.
    ASSERT_TRUE(database.WaitForStreamsOpened(RealtimeDatabase::AuctionPath("bid-72"), 1));
    // One write of two children arrives as one event.
    database.Set(RealtimeDatabase::AuctionBidsPath("bid-72"), {{"k1", Bid("club-2", 5)}, {"k2", Bid("club-3", 7)}});
    ASSERT_TRUE(PumpUntil([&] { return Shown(*auction).size() == 2; }));
    app.Advance(0.5);
    // The higher bid comes first although it was written second, and the next bid follows from it:
    // 7 + 1 = 8.
    EXPECT_THAT(Shown(*auction), ElementsAre("club-3:7", "club-2:5"));
    EXPECT_THAT(RowText("p72", Room::ROW_NEXT_BID), HasSubstr("> 8"));
}

// Other clubs' bids keep the list and where the player scrolled it; a row out of view shows its
// auction's last bid once scrolled back.
TEST_F(AuctionRoomTest, BidOnARowOutOfViewShowsWhenScrolledBack)
{
    OpenRoom();
    // With the three downloaded auctions this makes 33 rows, enough to scroll the first one well
    // out of view.
    for (int i = 0; i < 30; ++i) {
        Core::GameData->CurrentAuctionRoom->Auctions.push_back(
            MakeAuction("extra-" + std::to_string(i), "x" + std::to_string(i)));
    }
    // The auctions were added to the model directly, so the table has to be told to fill itself
    // again.
    Core::events->Trigger(EventSystems::Market::AuctionDataReceived{});
    app.Advance(0.2);
    ASSERT_EQ(Order().size(), 33u);
    // The order of auctions without the user is not fixed, so the first row is taken from the list
    // as it stands.
    const Auction top = RoomAuction(Order().front());
    // Kept for comparing identity: if the table were rebuilt for the bid, the first row's data
    // would be another object.
    const TableRowData* const firstRow = Table().TableData->front().get();
    top->StartListeningRealtimeChanges();
    ASSERT_TRUE(database.WaitForStreamsOpened(RealtimeDatabase::AuctionPath(top->IdBid), 1));

    driver.Drag(Body(Room::TABLE), {0, 1500}, 30);
    // Leaves time for the list to come to rest, so that the position read next is final and a
    // later difference can be blamed on the bid.
    app.Advance(3.0);
    auto& list = driver.Part<platform::gui::RecyclingList>(Body(Room::TABLE));
    const float scrolled = list.ScrollPosition();
    // At 91 per row, 900 is nearly ten rows, so the first row cannot still be partly in view.
    ASSERT_GT(scrolled, 900.0f);
    ASSERT_THROW(Row(top->Player->Id), testsupport::PartError) << "the top row is out of view";

    database.Set(BidPath(top->IdBid, "k1"), Bid("club-2", 5));
    // Waits on the auction itself, because no row is on screen to show the bid.
    ASSERT_TRUE(PumpUntil([&] { return Shown(*top).size() == 1; }));
    app.Advance(0.5);
    EXPECT_FLOAT_EQ(list.ScrollPosition(), scrolled) << "the list stays where the player left it";
    EXPECT_EQ(Table().TableData->front().get(), firstRow) << "the same rows in the same order";

    // Drags back twice the distance, so the list reaches its top again. The row must then read the
    // current bid of 5 and offer 6.
    driver.Drag(Body(Room::TABLE), {0, -3000}, 30);
    app.Advance(3.0);
    EXPECT_THAT(RowText(top->Player->Id, Room::ROW_NEXT_BID), HasSubstr("> 6"));
}

// The user's bid moves the auction between the separators within the frame, also when another
// club's bid on another auction comes in around the same frame.
TEST_F(AuctionRoomTest, UsersBidMovesItsAuctionBetweenTheSeparators)
{
    Core::GameData->Manager->HardCoinBalance = 40;
    OpenRoom();
    const Auction other = RoomAuction("p72");
    const Auction mine = RoomAuction("p73");
    for (const auto& auction : {other, mine}) auction->StartListeningRealtimeChanges();
    // Both streams must be open before the bids, or the other club's bid could miss the frame that
    // the test is about.
    for (const char* id : {"bid-72", "bid-73"}) {
        ASSERT_TRUE(database.WaitForStreamsOpened(RealtimeDatabase::AuctionPath(id), 1));
    }
    ASSERT_EQ(Order().size(), 3u);

    // The write and the tap follow each other without a pump between them, so the two changes fall
    // around the same frame. One asks for a changed row, the other for a changed order, and
    // neither may swallow the other.
    database.Set(BidPath("bid-72", "k1"), Bid("club-2", 5));
    driver.Tap(Row("p73"), Room::ROW_BID_BUTTON);
    ASSERT_TRUE(PumpUntil([&] { return Shown(*other).size() == 1; }));
    app.Advance(0.1);
    const auto order = Order();
    // Three auctions and the two separators, which appear with the user's first bid.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "table_separator_auctions_focused");
    EXPECT_EQ(order[1], "p73");
    EXPECT_EQ(order[2], "table_separator_auctions_players");
    EXPECT_THAT(std::vector<std::string>(order.begin() + 3, order.end()), testing::UnorderedElementsAre("p71", "p72"));
    EXPECT_TRUE(driver.Visible(driver.Get(Row("p73"), Room::ROW_AUCTION_STATE)));
    EXPECT_EQ(BidSprite("p73"), Room::BID_LEADING_SPRITE);
}

} // namespace
