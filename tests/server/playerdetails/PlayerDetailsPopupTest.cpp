/*
 * Checks what the player details popup shows for players of different origins. A table test opens
 * the popup once per case and compares the visible tab set and the action offered on the general
 * tab; the others read the header, the skills and the statistics of squad players and follow a
 * change of data while the popup is open. Players come either from the fixture's squad or from a
 * helper that makes one outside it, and the origin, squad membership and live match state decide
 * the outcome.
 */
#include "PlayerDetailsFixture.h"

#include "support/ScreenShot.h"

#include "core/events/DataReceivedEvents.h"
#include "platform/gui/Ui.h"

#include <gmock/gmock.h>

namespace {

using Origin = PlayerModel::Origin;
namespace ui = platform::gui::ui;

class PlayerDetailsPopupTest : public PlayerDetailsFixture {
protected:
    // Which of the four tab sets shows.
    std::string ShownSet()
    {
        // The first visible set wins and its last path element is returned, so a case can name it
        // briefly, as in "UserSquadTabs".
        for (const char* set :
            {T::USER_SQUAD_TABS, T::OPPONENT_SQUAD_TABS, T::SCOUTED_PLAYER_TABS, T::AUCTION_PLAYER_TABS}) {
            if (driver.Visible(Popup(set))) return ui::Leaf(set);
        }
        return "none";
    }

    // Which place of the general tab's action area shows.
    std::string ShownAction()
    {
        for (const char* part : {T::SIGN_CONTROL, T::RECOVERY_CONTROL, T::OFFER_SHORTCUT}) {
            // Reads the part's own active flag rather than its visibility, so the answer does not
            // depend on whether its parents are shown.
            if (Get(Tab(T::GENERAL_TAB, part)).ActiveSelf()) return ui::Leaf(part);
        }
        return "none";
    }

    platform::engine::GameObject& Get(const std::string& path) { return driver.Get(path); }

    void Close()
    {
        // Closes by way of the back key, then runs a second so that the popup is really gone
        // before the next one opens under the same path.
        Core::hardwareBackButtonBehavior->DismissTopItem();
        app.Advance(1.0);
    }

    // The id x1 is not among the squad's p1 to p17, so this player stays a stranger even when his
    // origin says CURRENT_CLUB.
    static std::shared_ptr<PlayerModel> Stranger(Origin origin)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = "x1";
        player->Uid = "u-x1";
        player->Name = "Stranger, Some";
        player->ServerOrigin = origin;
        player->Positions = {PlayerModel::PlayerPosition::DC};
        return player;
    }
};

TEST_F(PlayerDetailsPopupTest, TheTabSetAndTheActionFollowTheOriginAndTheLiveMatch)
{
    struct Case {
        const char* name;
        // A function and not a player, so that a stranger is made anew when his case runs.
        std::function<std::shared_ptr<PlayerModel>()> player;
        LiveMatchState live;
        std::string set;
        std::string action;
    };
    // The live state matters for some origins only. An own player loses the squad tabs once the
    // match is live, though not while it is about to start, and keeps the recovery action
    // throughout. A special offer also moves to the opponent tabs when live, while scouted and
    // auctioned players keep their own set.
    const Case cases[] = {
        {"own", [] { return Player("p7"); }, LiveMatchState::NO_LIVE, "UserSquadTabs", "Recovery"},
        {"own, about to start", [] { return Player("p7"); }, LiveMatchState::ABOUT_TO_START, "UserSquadTabs",
            "Recovery"},
        {"own, live", [] { return Player("p7"); }, LiveMatchState::LIVE, "OpponentSquadTabs", "Recovery"},
        {"scouted, live", [] { return Stranger(Origin::SCOUTING); }, LiveMatchState::LIVE, "ScoutedPlayerTabs", "Sign"},
        {"promise", [] { return Stranger(Origin::PROMISES); }, LiveMatchState::NO_LIVE, "ScoutedPlayerTabs", "Sign"},
        {"daily offer", [] { return Stranger(Origin::DAILY_PLAYER_OFFER); }, LiveMatchState::NO_LIVE,
            "ScoutedPlayerTabs", "Sign"},
        {"auction", [] { return Stranger(Origin::AUCTIONS); }, LiveMatchState::LIVE, "AuctionPlayerTabs", "GoToOffers"},
        {"other club", [] { return Stranger(Origin::OTHER_CLUB); }, LiveMatchState::NO_LIVE, "OpponentSquadTabs",
            "none"},
        {"undefined", [] { return Stranger(Origin::UNDEFINED); }, LiveMatchState::NO_LIVE, "ScoutedPlayerTabs", "none"},
        {"special offer", [] { return Stranger(Origin::SPECIAL_PLAYER_OFFER); }, LiveMatchState::NO_LIVE,
            "ScoutedPlayerTabs", "none"},
        {"special offer, live", [] { return Stranger(Origin::SPECIAL_PLAYER_OFFER); }, LiveMatchState::LIVE,
            "OpponentSquadTabs", "none"},
        // Marked as the club's but not in the squad: someone else's.
        {"not in the squad", [] { return Stranger(Origin::CURRENT_CLUB); }, LiveMatchState::NO_LIVE,
            "ScoutedPlayerTabs", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set before the popup opens, so the popup is built under it, and it is set
        // for each case because the previous value would otherwise remain.
        SetLive(c.live);
        Open(c.player());
        EXPECT_EQ(ShownSet(), c.set);
        EXPECT_EQ(ShownAction(), c.action);
        Close();
        // Stops the loop if a popup is still there, since the next case would then read the old
        // one.
        ASSERT_FALSE(driver.Exists(T::DETAILS_POPUP));
    }
}

TEST_F(PlayerDetailsPopupTest, TheHeaderGeneralAndSkillsTabsShowTheSquadPlayer)
{
    // Set before opening, so the general tab has a ban to show from the start.
    Player("p7")->PendingBanDays = 2;
    Open(Player("p7"));
    EXPECT_EQ(driver.Text(Popup(T::NAME)), "Dervish, Colm");
    EXPECT_EQ(driver.Text(Popup(T::DORSAL)), "8");
    EXPECT_EQ(driver.Text(Popup(T::AGE)), "24");
    EXPECT_EQ(driver.Text(Popup(T::QUALITY)), "78%");
    EXPECT_EQ(driver.Text(Tab(T::GENERAL_TAB, T::WEIGHT)), "76 kg");
    EXPECT_EQ(driver.Text(Tab(T::GENERAL_TAB, T::HEIGHT)), "181 cm");
    EXPECT_EQ(driver.Text(Tab(T::GENERAL_TAB, T::FOOT)), "Left");
    // The current team has no place on the tab for a player of the user's own club.
    EXPECT_FALSE(driver.Visible(Tab(T::GENERAL_TAB, T::CURRENT_TEAM)));
    EXPECT_EQ(driver.Text(Tab(T::GENERAL_TAB, T::PENDING_BAN_DAYS)), "2");
    // The sets show only the tabs they hold.
    EXPECT_TRUE(driver.Visible(TabButton(T::USER_SQUAD_TABS, T::CONTRACT_TAB)));
    EXPECT_FALSE(driver.Visible(TabButton(T::USER_SQUAD_TABS, T::OFFERS_TAB)));
    testsupport::ScreenShot::Take(driver, "player_details_general.png");

    ShowTab(T::USER_SQUAD_TABS, T::SKILLS_TAB);
    EXPECT_FALSE(driver.Visible(Tab(T::GENERAL_TAB)));
    EXPECT_EQ(driver.Text(Tab(T::SKILLS_TAB, "Attack/Value")), "81");
    EXPECT_EQ(driver.Text(Tab(T::SKILLS_TAB, "Speed/Value")), "70");
    testsupport::ScreenShot::Take(driver, "player_details_skills.png");

    ShowTab(T::USER_SQUAD_TABS, T::CONTRACT_TAB);
    testsupport::ScreenShot::Take(driver, "player_details_contract.png");
}

TEST_F(PlayerDetailsPopupTest, AGoalkeepersStatisticsShowSavesAndAFieldPlayersShowChances)
{
    // p1 is the fixture's goalkeeper. The saves are given a number of their own so that the row
    // can be told from one left at its default.
    Player("p1")->playerStats.GoalkeeperSaves = 31;
    Open(Player("p1"));
    ShowTab(T::USER_SQUAD_TABS, T::STATS_TAB);
    EXPECT_EQ(driver.Text(Tab(T::STATS_TAB, "Saves/Value")), "31");
    for (const char* row : {"Chances", "Shots", "Offsides"})
        EXPECT_FALSE(driver.Visible(Tab(T::STATS_TAB, row))) << row;
    Close();

    Open(Player("p7"));
    ShowTab(T::USER_SQUAD_TABS, T::STATS_TAB);
    EXPECT_EQ(driver.Text(Tab(T::STATS_TAB, "Shots/Value")), "40");
    EXPECT_EQ(driver.Text(Tab(T::STATS_TAB, "Goals/Value")), "12");
    // The reverse of the goalkeeper's case: a forward gets the shot and goal rows, and the two
    // goalkeeper rows are hidden.
    for (const char* row : {"Saves", "GoalsReceived"}) EXPECT_FALSE(driver.Visible(Tab(T::STATS_TAB, row))) << row;
}

TEST_F(PlayerDetailsPopupTest, ARenameOfTheShownPlayerRefreshesTheHeaderAndOfAnotherLeavesIt)
{
    Open(Player("p7"));
    // The changed players are copies, so the squad's own objects keep their names here and the
    // header can learn the new one only from the event. p8's copy must be ignored because its id
    // is not that of the shown player.
    auto other = std::make_shared<PlayerModel>(*Player("p8"));
    other->Name = "Other, Name";
    Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{other});
    // Frames run before this check too, so that a header wrongly following p8 would have had time
    // to change.
    app.Advance(0.1);
    EXPECT_EQ(driver.Text(Popup(T::NAME)), "Dervish, Colm");
    auto renamed = std::make_shared<PlayerModel>(*Player("p7"));
    renamed->Name = "Dervish, Colman";
    renamed->Dorsal = 10;
    Core::events->Trigger(EventSystems::DataReceived::PlayerDataReceived{renamed});
    app.Advance(0.1);
    EXPECT_EQ(driver.Text(Popup(T::NAME)), "Dervish, Colman");
    EXPECT_EQ(driver.Text(Popup(T::DORSAL)), "10");
}

} // namespace
