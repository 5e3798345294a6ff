#include "support/MainScenesFixture.h"
#include "support/ScreenShot.h"

#include "server/market/AuctionRoomTemplates.h"
#include "server/startup/GameScenes.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "squad/plates/PlayerPlateManager.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tutorial/TutorialFinishController.h"
#include "ui/tutorial/TutorialFocus.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/TutorialStep.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::math::Rect;
using testing::ElementsAre;

using Overlay = TutorialTemplates;
using Frame = MainFrameTemplates;
const std::string CONTINUE = testsupport::PartPath({Overlay::TUTORIAL, Overlay::CONTINUE});
const std::string FOCUS = testsupport::PartPath({Overlay::TUTORIAL, Overlay::FOCUS});
const std::string TOUCH_AREA = testsupport::PartPath({Overlay::TUTORIAL, Overlay::TOUCH_AREA});
const char* const AUCTION_ROW = AuctionRoomTemplates::AUCTION_ROW;

std::string MenuButton(const char* page)
{
    return testsupport::PartPath({Frame::MAIN_FRAME, Frame::MENU_BUTTONS, page});
}

// A first launch played as a new player would: the real scenes, the shipped step list, taps on
// what the screen offers.
class TutorialMainRoadTest : public MainScenesFixture {
protected:
    void LaunchToTheTutorial()
    {
        Launch();
        ASSERT_TRUE(RunUntil([this] { return MainShown() && Core::tutorialManager && Manager().IsShowing(); }));
        RunFor(0.5);
    }

    TutorialManager& Manager() const { return *Core::tutorialManager; }
    int Stored() const { return Core::preferences->GetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP); }
    int Page() const { return Core::pagination ? Core::pagination->CurrentPage() : -1; }

    bool ContinueShown()
    {
        const auto button = Find(CONTINUE);
        return button && button->ActiveInHierarchy();
    }

    std::string Message()
    {
        const auto label = Find(testsupport::PartPath({Overlay::TUTORIAL, Overlay::MESSAGE}));
        return label ? label->GetComponent<platform::gui::Label>()->Text() : "<none>";
    }

    // The hole of the focus frame, in canvas units.
    Rect FocusFrame()
    {
        const auto frame = Find(FOCUS)->GetComponent<platform::gui::RectTransform>();
        return Rect::FromMinMax(frame->OffsetMin(), frame->OffsetMax());
    }

    Rect RectOf(const std::string& path) { return driver.Rect(path); }

    // Passes the current step as a player would, with the continue button when it shows, else in
    // the focus frame; answers how, and "trapped" when there is nothing to tap.
    std::string PassStep()
    {
        std::string how;
        WaitForTheAuctionRow();
        if (ContinueShown()) {
            how = Manager().IsContinueStandingIn() ? "stand-in" : "continue";
            driver.Tap(CONTINUE);
        } else if (Manager().IsPlayerSubstitutionTutorialStep()) {
            // The framed substitute is held until he lifts and dropped on the player he replaces.
            how = DragSubstituteOntoWorstPlayer() ? "drag" : "trapped";
        } else if (const Rect frame = FocusFrame(); !frame.Empty()) {
            how = "control";
            driver.Tap(TOUCH_AREA);
        } else {
            return "trapped";
        }
        // Long enough for the frame's move and a celebration's pause.
        RunFor(1.0);
        // The match step's continue plays the scripted match: the tutorial goes on once it ends.
        EXPECT_TRUE(WaitForTheMatchToEnd());
        return how;
    }

    // The auction step shows as the market page opens; its first row frames itself once the
    // room's answer has drawn it, and the frame then moves onto it.
    void WaitForTheAuctionRow()
    {
        if (Manager().GetCurrentTutorialStep().id != TutorialStep::Id::FOCUS_AUCTION_PLAYER) return;
        EXPECT_TRUE(RunUntil([this] {
            const auto target = Manager().tutorialFocus->CurrentFocusedObject();
            return Framed() == AUCTION_ROW && FocusFrame() == testsupport::ScreenDriver::Rect(*target);
        })) << "the first auction row frames itself";
    }

    // The match step's continue plays the scripted match; its celebration is closed as a player would.
    bool WaitForTheMatchToEnd()
    {
        return RunUntilClosingCelebrations([] {
            return !Core::liveMatchManager
                || Core::liveMatchManager->GetState() == LiveMatchCore::LiveMatchManagerNew::State::IDLE;
        });
    }

    bool DragSubstituteOntoWorstPlayer()
    {
        const auto worst = Core::playerPlateManager ? Core::playerPlateManager->GetTutorialSubstitutionPlate()
                                                    : platform::engine::Ref<platform::engine::GameObject>();
        if (!worst || FocusFrame().Empty()) return false;
        const auto from = driver.Rect(TOUCH_AREA).Center();
        const auto to = testsupport::ScreenDriver::Rect(*worst).Center();
        driver.PressAt(from);
        RunFor(0.5);
        for (int step = 1; step <= 8; ++step) {
            const float t = float(step) / 8.0f;
            driver.MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            RunFor(1.0 / 60.0);
        }
        driver.ReleaseAt(to);
        return true;
    }

    // The name of the object the focus frame surrounds, "" when none.
    std::string Framed() const
    {
        const auto target = Manager().tutorialFocus ? Manager().tutorialFocus->CurrentFocusedObject()
                                                    : platform::engine::Ref<platform::engine::GameObject>();
        return target ? target->Name() : "";
    }

    // Passes steps until `step` is the current one; how each step was passed.
    std::vector<std::string> PassUntil(int step)
    {
        std::vector<std::string> passed;
        for (int guard = 0; Stored() != step && !TutorialManager::IsTutorialFinished() && guard < 100; ++guard) {
            const int before = Stored();
            passed.push_back(std::to_string(before) + " " + PassStep());
            if (Stored() == before && !TutorialManager::IsTutorialFinished()) break;
        }
        return passed;
    }
};

TEST_F(TutorialMainRoadTest, TheWelcomeLeadsToTheSquadPage)
{
    LaunchToTheTutorial();
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Message(), "Welcome, boss! I am your assistant. Let me show you around the club.");
    ASSERT_TRUE(ContinueShown());

    driver.Tap(CONTINUE);
    RunFor(0.5);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Message(), "First, let's look at your squad. Tap here.");
    EXPECT_FALSE(ContinueShown()) << "the step waits for the squad button";
    EXPECT_EQ(FocusFrame(), RectOf(MenuButton("Squad"))) << "the frame surrounds the squad button";

    // A touch outside the frame changes nothing; one inside it presses the button.
    driver.TapAt(RectOf(MenuButton("Club")).Center());
    RunFor(0.5);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Page(), PaginationInterface::HOME_PAGE);
    driver.Tap(TOUCH_AREA);
    RunFor(1.0);
    EXPECT_EQ(Page(), PaginationInterface::SQUAD_PAGE);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(Message(), "This is your best player. The higher the quality, the better he plays.");
}

// Every step can be passed: by its control where its screen stands, by its continue button, or,
// where the step waits for a screen that is not built yet, by a continue button standing in.
TEST_F(TutorialMainRoadTest, EveryStepCanBePassedUpToTheEnd)
{
    LaunchToTheTutorial();
    std::vector<int> pages;
    std::vector<std::string> passed;
    for (int guard = 0; !TutorialManager::IsTutorialFinished() && guard < 100; ++guard) {
        const int before = Stored();
        const std::string how = PassStep();
        passed.push_back(std::to_string(before) + " " + how);
        if (how == "control") pages.push_back(Page());
        ASSERT_TRUE(Stored() > before || TutorialManager::IsTutorialFinished()) << "stuck at step " << before;
    }
    EXPECT_THAT(passed,
        ElementsAre("0 continue", "1 control", "2 continue", "3 continue", "4 drag", "5 control", "6 stand-in",
            "7 continue", "8 continue", "9 stand-in", "10 continue", "11 control", "12 continue", "13 continue",
            "14 continue", "15 control", "16 stand-in", "17 control", "18 continue", "19 continue", "20 continue"));
    EXPECT_THAT(pages,
        ElementsAre(PaginationInterface::SQUAD_PAGE, PaginationInterface::HOME_PAGE, PaginationInterface::MARKET_PAGE,
            PaginationInterface::CLUB_PAGE, PaginationInterface::HOME_PAGE));
    EXPECT_FALSE(Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL));
    // The game starts again from the loading scene; after the tutorial the start-up needs a server.
    ASSERT_TRUE(RunUntil([this] { return Find(TutorialTemplates::FINISH) && !Find(Overlay::TUTORIAL); }));
}

// Each step of the shipped list played as the step asks: the control it waits for, framed and
// taking the touch, or its continue button; where the step's screen is not built, the stand-in.
TEST_F(TutorialMainRoadTest, EachStepIsAdvancedByTheControlItFrames)
{
    enum class How { CONTINUE, CONTROL, DRAG, STAND_IN, CONTROL_BESIDE_CONTINUE };
    struct Row {
        int step;
        How how;
        // The framed control the touch lands on.
        const char* control;
        int page;
        const char* shot;
    };
    const int squad = PaginationInterface::SQUAD_PAGE;
    const int home = PaginationInterface::HOME_PAGE;
    const int market = PaginationInterface::MARKET_PAGE;
    const int club = PaginationInterface::CLUB_PAGE;
    const Row rows[] = {
        {0, How::CONTINUE, "", home, nullptr},
        {1, How::CONTROL, "Squad", squad, nullptr},
        {2, How::CONTINUE, "", squad, "tutorial_squad_best_player.png"},
        {3, How::CONTINUE, "", squad, "tutorial_squad_worst_player.png"},
        {4, How::DRAG, "", squad, nullptr},
        {5, How::CONTROL, "Home", home, nullptr},
        {6, How::STAND_IN, "", home, nullptr},
        {7, How::CONTINUE, "", home, nullptr},
        {8, How::CONTINUE, "", home, nullptr},
        {9, How::STAND_IN, "", home, nullptr},
        {10, How::CONTINUE, "", home, nullptr},
        {11, How::CONTROL, "Market", market, "tutorial_market.png"},
        {12, How::CONTROL_BESIDE_CONTINUE, AUCTION_ROW, market, "tutorial_market_auction_player.png"},
        {13, How::CONTINUE, "", market, "tutorial_market_bid.png"},
        {14, How::CONTINUE, "", market, "tutorial_market_auction_finish.png"},
        {15, How::CONTROL, "Club", club, nullptr},
        {16, How::STAND_IN, "", club, nullptr},
        {17, How::CONTROL, "Home", home, nullptr},
        {18, How::CONTINUE, "", home, nullptr},
        {19, How::CONTINUE, "", home, nullptr},
        {20, How::CONTINUE, "", home, nullptr},
    };
    LaunchToTheTutorial();
    ASSERT_EQ(std::size(rows), Manager().tutorialSteps.size()) << "one row per step of the list";
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        ASSERT_EQ(Stored(), row.step);
        WaitForTheAuctionRow();
        if (row.shot != nullptr) (void)testsupport::ScreenShot::Take(driver, row.shot);
        switch (row.how) {
        case How::CONTINUE:
            ASSERT_TRUE(ContinueShown());
            EXPECT_FALSE(Manager().IsContinueStandingIn());
            driver.Tap(CONTINUE);
            break;
        case How::STAND_IN:
            ASSERT_TRUE(ContinueShown());
            EXPECT_TRUE(Manager().IsContinueStandingIn()) << "the step's screen is not built";
            driver.Tap(CONTINUE);
            break;
        case How::CONTROL:
            EXPECT_FALSE(ContinueShown()) << "the step waits for its control";
            ASSERT_EQ(Framed(), row.control);
            driver.Tap(TOUCH_AREA);
            break;
        case How::DRAG:
            ASSERT_TRUE(DragSubstituteOntoWorstPlayer());
            break;
        case How::CONTROL_BESIDE_CONTINUE:
            // The frame shows the way while the continue button stays; the control moves on.
            ASSERT_EQ(Framed(), row.control);
            ASSERT_TRUE(ContinueShown());
            driver.Tap(TOUCH_AREA);
            break;
        }
        RunFor(1.0);
        ASSERT_TRUE(WaitForTheMatchToEnd());
        if (!TutorialManager::IsTutorialFinished()) {
            EXPECT_EQ(Page(), row.page);
        }
        ASSERT_TRUE(Stored() > row.step || TutorialManager::IsTutorialFinished()) << "the touch was not taken";
    }
    EXPECT_TRUE(TutorialManager::IsTutorialFinished());
}

// The last step ends the tutorial: the finish scene holds the screen while the start-up runs
// again behind it, and fades away when the loading sequence says the game shows.
TEST_F(TutorialMainRoadTest, TheEndReloadsTheGameBehindTheFinishScene)
{
    TutorialFinishController::UnloadScene();
    EXPECT_FALSE(TutorialFinishController::IsOpen()) << "no finish scene: nothing to fade";
    LaunchToTheTutorial();
    auto& scenes = app.GetSceneManager();
    Manager().ShowTutorialStep(static_cast<int>(Manager().tutorialSteps.size()) - 1);
    RunFor(1.0);
    driver.Tap(CONTINUE);
    ASSERT_TRUE(RunUntil([&scenes] {
        return scenes.GetSceneByName(TutorialManager::TUTORIAL_FINISH_SCENE_NAME)
            && scenes.GetSceneByName(GameScenes::LOADING_SCENE);
    })) << "the start-up runs again behind the finish scene";
    EXPECT_TRUE(TutorialFinishController::IsOpen());
    EXPECT_EQ(scenes.GetActiveScene()->Name(), GameScenes::LOADING_SCENE);
    EXPECT_FALSE(scenes.GetSceneByName(GameScenes::MAIN_SCENE)) << "the tutorial's scenes are gone";

    TutorialFinishController::UnloadScene();
    RunFor(0.5);
    EXPECT_TRUE(scenes.GetSceneByName(TutorialManager::TUTORIAL_FINISH_SCENE_NAME)) << "still fading";
    ASSERT_TRUE(RunUntil([&scenes] { return !scenes.GetSceneByName(TutorialManager::TUTORIAL_FINISH_SCENE_NAME); }));
    EXPECT_FALSE(TutorialFinishController::IsOpen());
}

// A restart resumes at the checkpoint the step list names: at or before a plain step, after an
// unrepeatable one; a checkpoint that sends the player to the page already showing moves on.
TEST_F(TutorialMainRoadTest, ARestartResumesAtTheCheckpoint)
{
    struct Case {
        int leftAt;
        int resumed;
        const char* why;
    };
    // In the order of the steps: each case plays on from where the last one resumed.
    const Case cases[] = {
        {2, 0, "the squad steps go back to the welcome"},
        {4, 6, "after the substitution: home, which shows already, so the match step"},
        {7, 8, "the watched match is not played again: on to training"},
        {16, 15, "the sponsor step goes back to the club button"},
    };
    LaunchToTheTutorial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        (void)PassUntil(c.leftAt);
        ASSERT_EQ(Stored(), c.leftAt);
        LaunchToTheTutorial();
        EXPECT_EQ(Stored(), c.resumed);
        EXPECT_EQ(Page(), PaginationInterface::HOME_PAGE);
        // The player goes on from there.
        EXPECT_NE(PassStep(), "trapped");
        EXPECT_GT(Stored(), c.resumed);
    }
}

// The development build's debug button stays clear of the figure and its bubble at every step.
TEST_F(TutorialMainRoadTest, TheDebugButtonCoversNeitherTheFigureNorTheBubble)
{
    LaunchToTheTutorial();
    if (!Find("DebugOpener/Open")) GTEST_SKIP() << "no debug button in this build";
    for (int step = 0; step < static_cast<int>(Manager().tutorialSteps.size()); ++step) {
        Manager().ShowTutorialStep(step);
        RunFor(1.0);
        const Rect button = RectOf("DebugOpener/Open");
        for (const char* part : {Overlay::FIGURE, Overlay::BUBBLE}) {
            const std::string path = testsupport::PartPath({Overlay::TUTORIAL, Overlay::GUIDE, part});
            EXPECT_TRUE(button.Intersect(RectOf(path)).Empty()) << path << " at step " << step;
        }
    }
}

} // namespace
