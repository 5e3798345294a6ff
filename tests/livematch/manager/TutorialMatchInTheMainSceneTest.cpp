/*
 * Plays the tutorial's scripted match from start to finish in the client's own scenes and checks
 * what the player would see. The test jumps to the step before the match, taps the continue button
 * twice and lets frames run until the stored step has moved past the match. Two event
 * subscriptions fill the fixture's vectors with live minutes and opened sub-menus, and these are
 * compared with the match manager's state and the screen. Each stage starts from the state the
 * previous one left, so their order matters.
 */
#include "support/MainScenesFixture.h"
#include "support/ScreenShot.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/LiveMatchEvents.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "livematch/commentary/LiveCommentaryTemplates.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "ui/submenus/SubMenu.h"
#include "ui/submenus/SubMenuTemplates.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using LiveMatchCore::LiveMatchManagerNew;
using Id = TutorialStep::Id;
using Overlay = TutorialTemplates;

const std::string CONTINUE = testsupport::PartPath({Overlay::TUTORIAL, Overlay::CONTINUE});
const std::string LIVE_SUBMENU
    = testsupport::PartPath({SubMenuTemplates::SUBMENUS, SubMenuTemplates::MENUS, "LiveMatchSubmenu"});
// Built from LIVE_SUBMENU, so it has to stay below it: constants at namespace scope in one file
// are initialised in the order they are defined.
const std::string TICKER
    = testsupport::PartPath({LIVE_SUBMENU, SubMenuTemplates::BODY, LiveCommentaryTemplates::TICKER});

// The client's own scenes on a first launch, with no server: the tutorial's match steps play the
// scripted match through the scene's live match manager.
class TutorialMatchInTheMainSceneTest : public MainScenesFixture {
public:
    void OnLiveMinute(const EventSystems::LiveMatch::LiveMinute& e) { minutes.push_back(e.Minute); }
    void OnSubMenu(const EventSystems::SubMenuEnter& e) { subMenus.push_back(static_cast<int>(e.SubMenu)); }

protected:
    // Reads the preferences rather than the tutorial manager, so waiting on it also proves that
    // the progress was saved.
    int Stored() const { return Core::preferences->GetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP); }

    // Gives the position in the step list, not the value of the id, because ShowTutorialStep and
    // the stored step both work with positions. The result is -1 when no step has the id.
    static int IndexOf(const TutorialManager& tutorial, Id id)
    {
        for (std::size_t i = 0; i < tutorial.tutorialSteps.size(); ++i) {
            if (tutorial.tutorialSteps[i].id == id) return static_cast<int>(i);
        }
        return -1;
    }

    bool LiveSubMenuOpen()
    {
        const auto menu = Find(LIVE_SUBMENU);
        return menu && menu->GetComponent<SubMenu>()->IsOpened();
    }

    std::vector<int> minutes;
    std::vector<int> subMenus;
};

TEST_F(TutorialMatchInTheMainSceneTest, TheMatchStepsPlayTheScriptedMatchToItsEndAndTheTutorialGoesOn)
{
    Launch();
    // The manager pointer is tested before it is used, as this condition is polled while the
    // scenes are still loading.
    ASSERT_TRUE(
        RunUntil([this] { return MainShown() && Core::tutorialManager && Core::tutorialManager->IsShowing(); }));
    RunFor(0.5);
    Keep(Core::events->Subscribe(EventSystems::Callback<&TutorialMatchInTheMainSceneTest::OnLiveMinute>(this)));
    Keep(Core::events->Subscribe(EventSystems::Callback<&TutorialMatchInTheMainSceneTest::OnSubMenu>(this)));
    TutorialManager& tutorial = *Core::tutorialManager;
    const int startMatch = IndexOf(tutorial, Id::START_MATCH);
    ASSERT_GE(startMatch, 0);
    // The later checks count from here: startMatch + 1 is the step over the match and startMatch +
    // 2 the one after it.
    ASSERT_EQ(IndexOf(tutorial, Id::END_MATCH), startMatch + 1);
    tutorial.ShowTutorialStep(startMatch);
    RunFor(1.0);
    ASSERT_TRUE(Core::liveMatchManager);
    LiveMatchManagerNew& live = *Core::liveMatchManager;
    EXPECT_EQ(live.GetState(), LiveMatchManagerNew::State::IDLE);

    // The home screen's play button is not built yet: the continue button stands in for it and
    // leads to the step over the match.
    ASSERT_TRUE(tutorial.IsContinueStandingIn());
    driver.Tap(CONTINUE);
    RunFor(1.0);
    ASSERT_EQ(Stored(), startMatch + 1);
    EXPECT_TRUE(minutes.empty());

    // That step's continue plays the match from the app's chunk files.
    driver.Tap(CONTINUE);
    RunFor(0.5);
    EXPECT_EQ(live.GetState(), LiveMatchManagerNew::State::RUNNING);
    EXPECT_FALSE(tutorial.IsShowing());
    EXPECT_THAT(subMenus, testing::ElementsAre(static_cast<int>(SubMenuType::LIVE_MATCH)));
    ASSERT_TRUE(live.GetCurrentMatch());
    // The manager plays the calendar's own match object, so the finished flag can be read from
    // CalendarModel at the end.
    EXPECT_EQ(live.GetCurrentMatch(), CalendarModel::tutorialMatch);
    EXPECT_TRUE(LiveSubMenuOpen());

    // Half-way the ticker of the live sub-menu shows the commentary.
    ASSERT_TRUE(RunUntil([&] { return minutes.size() >= 40; }));
    RunFor(1.0);
    const auto line = Find(TICKER + "/" + LiveCommentaryTemplates::LINE_PREFIX + "0");
    ASSERT_TRUE(line);
    EXPECT_NE(line->GetComponent<platform::gui::Label>()->Text(), "");
    const auto shot = testsupport::ScreenShot::Take(driver, "tutorial_live_match_ticker.png");
    EXPECT_TRUE(shot.InsideScreen(TICKER));

    // The end: the won match's celebration, closed by its exit button, the live sub-menu closed,
    // and the step after the match.
    ASSERT_TRUE(RunUntilClosingCelebrations([&] { return Stored() == startMatch + 2; }));
    // Holds 1 to 90, so the comparison fails on a skipped, repeated or misplaced minute and not
    // just on a wrong total.
    std::vector<int> everyMinute(90);
    std::iota(everyMinute.begin(), everyMinute.end(), 1);
    EXPECT_EQ(minutes, everyMinute);
    EXPECT_EQ(live.GetState(), LiveMatchManagerNew::State::IDLE);
    EXPECT_TRUE(CalendarModel::tutorialMatch->FinishedInLiveMatchMode);
    EXPECT_EQ(tutorial.GetCurrentTutorialStep().id, Id::GO_TO_TRAINING);
    // Gives the next step time to appear, and a clock that was still running time to add a minute
    // too many.
    RunFor(1.0);
    EXPECT_TRUE(tutorial.IsShowing());
    EXPECT_FALSE(LiveSubMenuOpen());
    EXPECT_EQ(minutes.size(), 90u) << "the clock stopped with the match";
}

} // namespace
