/*
 * Works the role buttons and tactic dropdowns of the squad page and checks the label, the model
 * and the request for each change. A choice shows at once and is sent to the server; when the
 * server refuses, the old value returns with a toast. Further tests cover the cases where nothing
 * may be sent: the same holder, a dismissed popup and a button that is off screen. Roles and
 * tactics are addressed by their index in the template arrays.
 */
#include "SquadPageFixture.h"

#include "support/ScreenShot.h"

#include "server/selectors/TeamRolePlayerSelectorButton.h"
#include "server/selectors/TeamTacticDropdownBehavior.h"
#include "squad/plates/PitchTemplates.h"

#include <gmock/gmock.h>

using platform::engine::GameObject;
using Selectors = SelectorTemplates;
using testing::ElementsAre;
using testsupport::FakeResponse;

namespace {

// The page on its tactics.
class SquadSelectorsTest : public SquadPageFixture {
protected:
    // View 1 is "Tactics", which holds the role buttons and dropdowns; the frame's other views
    // would hide them.
    void SetUp() override
    {
        SquadPageFixture::SetUp();
        ShowView(1);
    }
};

// Role 1 starts empty, so its change sends p3 alone. Role 0 is held by p2, so both the new and the
// former holder change and travel in one request, the new one first.
TEST_F(SquadSelectorsTest, ARoleGoesToTheChosenPlayerAtOnceWithItsFormerHolder)
{
    EXPECT_EQ(Holder(0), "Colm Dervish");
    EXPECT_EQ(Holder(1), "No player");
    OpenSelector(1);
    testsupport::ScreenShot::Take(driver, "player_selector_popup.png");
    Choose("Eamon Fairleigh");
    EXPECT_EQ(Holder(1), "Eamon Fairleigh");
    EXPECT_EQ(Player("p3")->FreeKickShooter, 1);
    EXPECT_FALSE(driver.Exists(Selectors::SELECTOR_POPUP));

    OpenSelector(0);
    Choose("Ivo Jessop");
    EXPECT_EQ(Holder(0), "Ivo Jessop");
    EXPECT_EQ(Player("p5")->Captain, 1);
    EXPECT_EQ(Player("p2")->Captain, 0);
    // A role without a holder sends its new holder alone.
    // Two requests at once may arrive in either order.
    EXPECT_THAT(Sent("player_update", 2), testing::UnorderedElementsAre("p3", "p5,p2"));
}

// Covers two ways of leaving the selector without a change: choosing the present captain and going
// back. The selection raised by hand afterwards shows that the button no longer listens once its
// popup has gone.
TEST_F(SquadSelectorsTest, TheSameHolderOrNoChoiceSendsNothingAndTheButtonLetsGo)
{
    OpenSelector(0);
    Choose("Colm Dervish");
    OpenSelector(0);
    Core::hardwareBackButtonBehavior->DismissTopItem();
    app.Advance(1.0);
    EXPECT_FALSE(driver.Exists(Selectors::SELECTOR_POPUP));
    // Another selection later reaches no button.
    Core::events->Trigger(EventSystems::PlayerSelected{Player("p4")});
    app.Advance(0.5);
    EXPECT_EQ(Holder(0), "Colm Dervish");
    EXPECT_EQ(Player("p4")->Captain, 0);
    EXPECT_TRUE(Sent("player_update").empty());
}

TEST_F(SquadSelectorsTest, ARefusedRoleChangeGivesTheRoleBackAndSaysSo)
{
    server.Answer("player_update", FakeResponse::Json(Fixture("team_role_refused.json")));
    OpenSelector(0);
    Choose("Gus Hartree");
    // The refusal arrives after the choice has been applied, so the test waits for the label to go
    // back before it looks at the captain flags and the toast.
    ASSERT_TRUE(PumpUntil([this] { return Holder(0) == "Colm Dervish"; }));
    EXPECT_EQ(Player("p2")->Captain, 1);
    EXPECT_EQ(Player("p4")->Captain, 0);
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
}

TEST_F(SquadSelectorsTest, AButtonOffScreenFollowsTheChoiceButSendsNothing)
{
    // Opening the selector makes this button the one waiting for a choice; it is hidden only after
    // that.
    OpenSelector(2);
    GameObject& tactics = driver.Get(Body(Selectors::TACTICS));
    tactics.SetActive(false);
    // Raised directly instead of tapping a row, so the choice reaches the button while its view is
    // inactive.
    Core::events->Trigger(EventSystems::PlayerSelected{Player("p1")});
    app.Advance(1.0);
    tactics.SetActive(true);
    app.Advance(0.1);
    // The label takes the new name, but the player's corner flag stays 0 and no request goes out.
    EXPECT_EQ(Holder(2), "Ada Brennock");
    EXPECT_EQ(Player("p1")->FreeKickCorner, 0);
    EXPECT_TRUE(Sent("player_update").empty());
}

// Dropdown positions count from zero while the values sent count from one: picking item 0, "Very
// low", sends "1", and item 4 in the refusal test sends "5".
TEST_F(SquadSelectorsTest, APickedTacticIsSentAtOnceAndPositionZeroStoresOne)
{
    EXPECT_EQ(Dropdown(0), "Normal");
    EXPECT_EQ(Dropdown(5), "No");
    const std::string intensity = Body(Selectors::TACTIC_DROPDOWNS[0]);
    driver.Tap(intensity);
    app.Advance(0.3);
    testsupport::ScreenShot::Take(driver, "tactic_dropdown_open.png");
    // The list is as tall as its five values: the last is shown whole.
    const auto viewport = driver.Rect(intensity + "/Dropdown List/Viewport");
    const auto last = driver.Rect(intensity + "/Dropdown List/Viewport/Content/Item 4: Very high");
    // The last row must lie within the viewport at both its edges, with half a unit allowed for
    // rounding.
    EXPECT_GE(last.y, viewport.y - 0.5f);
    EXPECT_LE(last.y + last.height, viewport.y + viewport.height + 0.5f);
    driver.Tap(intensity + "/Dropdown List/Viewport/Content/Item 0: Very low");
    app.Advance(0.3);
    EXPECT_EQ(Core::GameData->Team->Intensity, TeamModel::TacticalIntensity::VeryLow);
    EXPECT_EQ(Dropdown(0), "Very low");
    EXPECT_THAT(Sent("team_update", 1), ElementsAre("1"));
}

TEST_F(SquadSelectorsTest, ARefusedTacticIsPutBackAndSaysSo)
{
    server.Answer("team_update", FakeResponse::Json(Fixture("team_tactic_refused.json")));
    const std::string intensity = Body(Selectors::TACTIC_DROPDOWNS[0]);
    driver.Tap(intensity);
    app.Advance(0.3);
    driver.Tap(intensity + "/Dropdown List/Viewport/Content/Item 4: Very high");
    // Normal is the value from the set-up, so the label returning to it marks that the refusal has
    // been handled.
    ASSERT_TRUE(PumpUntil([this] { return Dropdown(0) == "Normal"; }));
    EXPECT_EQ(Core::GameData->Team->Intensity, TeamModel::TacticalIntensity::Normal);
    EXPECT_EQ(Toast(), "There has been an error. Please, try again");
    // The request did go out with the picked value; what is put back is the local state.
    EXPECT_THAT(Sent("team_update", 1), ElementsAre("5"));
}

// Starts on the tactics from SetUp, then goes to view 0, the line-up, and checks both contents
// each time so that neither lingers behind the other.
TEST_F(SquadSelectorsTest, TheViewDropdownShowsOneContentAtATime)
{
    EXPECT_TRUE(driver.Visible(Body(Selectors::TACTICS)));
    EXPECT_FALSE(driver.Visible(Body(PitchTemplates::LINEUP)));
    ShowView(0);
    EXPECT_FALSE(driver.Visible(Body(Selectors::TACTICS)));
    EXPECT_TRUE(driver.Visible(Body(PitchTemplates::LINEUP)));
}

} // namespace
