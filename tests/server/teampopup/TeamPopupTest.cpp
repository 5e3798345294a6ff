/*
 * Opens the other-club popup against a scripted server and checks both what appears on screen and
 * which requests went out. The fixture registers canned answers for the "team_detail" and
 * "league_detail" requests, and a test that needs a refusal or a stalled reply answers again
 * before it opens the popup. After that a test opens a club by id, waits until its name is filled
 * in, then moves between page 0 (the comparison), page 1 (the squad) and page 2 (the league). The
 * recorded request list shows that the league is asked for only when its page is first shown and
 * is not asked for twice.
 */
#include "../players/PlayersSceneFixture.h"

#include "support/FakeGameServer.h"
#include "support/FakeResponse.h"
#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"

#include "core/locator/Core.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "server/competitions/LeagueInteractor.h"
#include "server/formations/SingleTeamFormationPreview.h"
#include "server/manager/UserSearchTemplates.h"
#include "server/playerdetails/PlayerDetailsTemplates.h"
#include "server/teampopup/TeamPopupController.h"
#include "server/teampopup/TeamPopupTemplates.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/tables/TableView.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using testsupport::FakeResponse;
using Popup = TeamPopupTemplates;

// The other-club popup over the main scene, at the fake server.
class TeamPopupTest : public PlayersSceneFixture {
protected:
    // The base set-up has to run first, because the own club edited here must already exist in
    // Core::GameData. The numbers reappear in the left column of the comparison: Level 5 is read
    // back as "5" and GeneralRating 55.5 as "55.50%".
    void SetUp() override
    {
        PlayersSceneFixture::SetUp();
        auto& own = *Core::GameData->Team;
        own.Level = 5;
        own.GeneralRating = 55.5f;
        own.Value = 8.25f;
        own.CountryCode = "";
        // Other clubs' leagues are kept for the process: each test starts without them.
        if (LeagueInteractor::leaguesCache) LeagueInteractor::leaguesCache->clear();
        server.Answer("team_detail", FakeResponse::Json(Fixture("team_detail_other_club.json")));
        server.Answer("league_detail", FakeResponse::Json(Fixture("league_detail.json")));
        app.Advance(0.2);
    }

    // Advances a little after asking for the popup but does not wait for the club's answer, so
    // callers that read its contents must pump until Loaded() holds.
    void Open(const std::string& id)
    {
        Core::popupManager->ShowTeam(id);
        app.Advance(0.1);
    }

    // The popup exists before its data does, so existence alone is not enough: the other club's
    // name label stays empty until the answer is applied. The && also keeps the label from being
    // looked up while there is no popup.
    bool Loaded() { return driver.Exists(Popup::TEAM_POPUP) && driver.Text(Page(0, Popup::OTHER_NAME)) != ""; }

    // Joins popup, page and part into a driver path, so Page(0, Popup::OTHER_NAME) names that
    // label on the first page. The page number must be a valid index into Popup::PAGES.
    static std::string Page(int page, const std::string& part)
    {
        return std::string(Popup::TEAM_POPUP) + "/" + Popup::PAGES[std::size_t(page)] + "/" + part;
    }

    // The tab index is the same number that Page() takes. Half a second passes after the tap so
    // that the page is in place before a test reads or taps it.
    void ShowTab(int tab)
    {
        driver.Tap(std::string(Popup::TEAM_POPUP) + "/" + Popup::TABS[std::size_t(tab)]);
        app.Advance(0.5);
    }

    // Counts over the whole recorded list, not since the last call, so a test that cares about one
    // step has to take the count before it and compare.
    std::size_t Sent(const std::string& req)
    {
        std::size_t count = 0;
        for (const auto& r : server.Requests()) count += r.Param("req") == req ? 1 : 0;
        return count;
    }
};

TEST_F(TeamPopupTest, TheOtherClubShowsOnEachTabAndItsLeagueLoadsWhenFirstShown)
{
    Open("club-9");
    ASSERT_TRUE(PumpUntil([this] { return Loaded(); }));
    app.Advance(0.5);
    // Relies on the club request being the last one recorded, which also means that opening the
    // popup has not asked for the league yet.
    EXPECT_EQ(server.Requests().back().Param("team"), "club-9");
    EXPECT_EQ(driver.Text(Page(0, Popup::CURRENT_NAME)), "Club One");
    // Ten characters and dots: the club is "Harrowgate Rovers", which is too long for this label
    // but is shown whole in the league row further down.
    EXPECT_EQ(driver.Text(Page(0, Popup::OTHER_NAME)), "Harrowgate...");
    EXPECT_EQ(driver.Text(Page(0, Popup::CURRENT_RATING)), "55.50%");
    EXPECT_EQ(driver.Text(Page(0, Popup::OTHER_RATING)), "61.25%");
    const std::string level = Page(0, Popup::COMPARE_ROWS[0]);
    EXPECT_EQ(driver.Text(level + "/Label"), "Level");
    EXPECT_EQ(driver.Text(level + "/Current"), "5");
    EXPECT_EQ(driver.Text(level + "/Other"), "7");
    EXPECT_EQ(driver.Text(Page(0, std::string(Popup::COMPARE_ROWS[1]) + "/Other")), "61.25");
    EXPECT_EQ(driver.Text(Page(0, std::string(Popup::COMPARE_ROWS[2]) + "/Current")), "-") << "no foundation date";
    EXPECT_THAT(driver.Text(Page(0, std::string(Popup::COMPARE_ROWS[2]) + "/Other")), testing::HasSubstr("2019"));
    EXPECT_THAT(driver.Text(Page(0, std::string(Popup::COMPARE_ROWS[3]) + "/Other")), testing::HasSubstr("softcoin"));
    EXPECT_FALSE(driver.Get(Page(0, Popup::CURRENT_FLAG)).ActiveSelf()) << "no country code, no flag";
    EXPECT_FALSE(driver.Visible(std::string(Popup::TEAM_POPUP) + "/" + Popup::FOLLOWING));
    testsupport::ScreenShot::Take(driver, "team_popup_overview.png");

    ShowTab(1);
    const auto& table = driver.Part<TableView>(Page(1, Popup::PLAYERS));
    ASSERT_TRUE(table.TableData);
    EXPECT_EQ(table.TableData->size(), 12u);
    // The goalkeeper stands at the fixed spot, whatever the club stored.
    const auto keeper = driver.Part<SingleTeamFormationPreview>(Page(1, Popup::PITCH)).players[0];
    ASSERT_TRUE(keeper);
    const auto anchor = keeper->GetGameObject().GetComponent<platform::gui::RectTransform>()->AnchorMin();
    EXPECT_FLOAT_EQ(anchor.x, 0.1f);
    EXPECT_FLOAT_EQ(anchor.y, 0.5f);
    EXPECT_EQ(
        driver.Text(Page(1, std::string(Popup::MANAGER) + "/" + UserSearchTemplates::MANAGER_NAME)), "Ines Harrow");
    testsupport::ScreenShot::Take(driver, "team_popup_squad.png");
    // A player of the other club opens over the popup.
    driver.Tap(Page(1, std::string(Popup::PLAYER_ROWS) + "/PlayerRow[0]"));
    // The details popup must be dismissed again before the next tab is tapped, since it lies over
    // the team popup.
    app.Advance(1.0);
    ASSERT_TRUE(driver.Exists(PlayerDetailsTemplates::DETAILS_POPUP));
    Core::hardwareBackButtonBehavior->DismissTopItem();
    app.Advance(1.0);
    EXPECT_EQ(Sent("league_detail"), 0u) << "the league waits for its tab";

    ShowTab(2);
    // The standings arrive with a separate answer, so the table may have no data at first; the
    // null check comes before the size is read.
    ASSERT_TRUE(PumpUntil([&] {
        const auto& standings = driver.Part<TableView>(Page(2, Popup::STANDINGS));
        return standings.TableData && standings.TableData->size() == 2;
    }));
    app.Advance(0.5);
    EXPECT_EQ(server.Requests().back().Param("id"), "lg-3");
    EXPECT_EQ(driver.Text(Page(2, std::string(Popup::STANDING_ROWS) + "/StandingRow[0]/Name")), "Harrowgate Rovers");
    testsupport::ScreenShot::Take(driver, "team_popup_league.png");
    ShowTab(0);
    ShowTab(2);
    // The league page has now been shown twice, yet the count is still one: returning to it reuses
    // what was loaded.
    EXPECT_EQ(Sent("league_detail"), 1u);
}

// The id is compared before anything is sent, which is why the request count must be zero as well
// as the popup missing.
TEST_F(TeamPopupTest, TheUsersOwnClubOpensNothing)
{
    Open(Core::GameData->Team->Id);
    app.Advance(0.5);
    EXPECT_FALSE(driver.Exists(Popup::TEAM_POPUP));
    EXPECT_EQ(Sent("team_detail"), 0u);
}

TEST_F(TeamPopupTest, ARefusedLoadSaysSoAndCloses)
{
    server.Answer("team_detail", FakeResponse::Json(Fixture("team_detail_refused.json")));
    Open("club-9");
    // The toast is awaited first, as it marks the moment the refusal was handled; the second that
    // follows gives the popup time to go away.
    ASSERT_TRUE(PumpUntil([this] { return Toast() == "There has been an error. Please, try again"; }));
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(Popup::TEAM_POPUP));
}

TEST_F(TeamPopupTest, AClubThatNeverArrivesShowsItsLoadingAndCanBeClosedAndALateAnswerChangesNothing)
{
    server.Answer("team_detail", FakeResponse::Stall(FakeResponse::Json(Fixture("team_detail_other_club.json"))));
    Open("club-9");
    // A condition that never holds makes this a plain wait: the pump runs to its limit of 30 while
    // the answer is held back.
    PumpUntil([] { return false; }, 30);
    EXPECT_TRUE(driver.Visible(std::string(Popup::TEAM_POPUP) + "/" + Popup::LOADING));
    driver.Tap(std::string(Popup::TEAM_POPUP) + "/" + Popup::CLOSE);
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(Popup::TEAM_POPUP));
    // The held answer is let go only after the popup has closed, so its handler runs with no popup
    // left and must not bring one back.
    server.ReleaseStalled();
    PumpUntil([] { return false; }, 60);
    EXPECT_FALSE(driver.Exists(Popup::TEAM_POPUP));
}

TEST_F(TeamPopupTest, ALeagueThatFailsShowsItsErrorAndIsNotAskedForAgain)
{
    server.Answer("league_detail", FakeResponse::Json(Fixture("league_detail_refused.json")));
    Open("club-9");
    ASSERT_TRUE(PumpUntil([this] { return Loaded(); }));
    app.Advance(0.5);
    ShowTab(2);
    // Waits for the error object to be switched on, then allows half a second before asking
    // whether it can really be seen.
    ASSERT_TRUE(PumpUntil([&] { return driver.Get(Page(2, Popup::LEAGUE_ERROR)).ActiveSelf(); }));
    app.Advance(0.5);
    EXPECT_TRUE(driver.Visible(Page(2, Popup::LEAGUE_ERROR)));
    ShowTab(0);
    ShowTab(2);
    // Leaves time for a second request to go out, so that the count of one below means something.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(driver.Visible(Page(2, Popup::LEAGUE_ERROR)));
    EXPECT_EQ(Sent("league_detail"), 1u);
}

} // namespace

// The fixture's unnamed namespace ends above, but its names stay usable in the rest of this
// translation unit.
TEST_F(TeamPopupTest, AClubTappedInTheLeagueTakesThePopupsPlace)
{
    Open("club-9");
    ASSERT_TRUE(PumpUntil([this] { return Loaded(); }));
    app.Advance(0.5);
    ShowTab(2);
    ASSERT_TRUE(PumpUntil([&] {
        const auto& standings = driver.Part<TableView>(Page(2, Popup::STANDINGS));
        return standings.TableData && standings.TableData->size() == 2;
    }));
    app.Advance(0.5);
    // Opening the popup has already sent one such request, so the tap is recognised by the count
    // rising by one above this baseline.
    const std::size_t before = Sent("team_detail");
    driver.Tap(Page(2, std::string(Popup::STANDING_ROWS) + "/StandingRow[1]"));
    ASSERT_TRUE(PumpUntil([&] { return Sent("team_detail") == before + 1; }));
    app.Advance(1.0);
    // Each match overwrites the one before, leaving the club of the latest request; the value
    // stays empty if there was none.
    std::optional<std::string> asked;
    for (const auto& r : server.Requests()) {
        if (r.Param("req") == "team_detail") asked = r.Param("team");
    }
    EXPECT_EQ(asked, "t2");
    // One popup: the league's club took the place of the one it was listed in.
    int popups = 0;
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        popups += root && root->Name() == Popup::TEAM_POPUP && root->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
}
