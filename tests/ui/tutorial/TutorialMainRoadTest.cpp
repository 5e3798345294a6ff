#include "support/MainScenesFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "livematch/manager/LiveMatchManagerNew.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "squad/plates/PlayerPlateManager.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/navigation/PaginationInterface.h"
#include "ui/tutorial/TutorialManager.h"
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
        EXPECT_TRUE(RunUntil([] {
            return !Core::liveMatchManager
                || Core::liveMatchManager->GetState() == LiveMatchCore::LiveMatchManagerNew::State::IDLE;
        }));
        return how;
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
            "7 continue", "8 continue", "9 stand-in", "10 continue", "11 continue", "12 stand-in", "13 continue",
            "14 continue", "15 control", "16 stand-in", "17 control", "18 continue", "19 continue", "20 continue"));
    EXPECT_THAT(pages,
        ElementsAre(PaginationInterface::SQUAD_PAGE, PaginationInterface::HOME_PAGE, PaginationInterface::CLUB_PAGE,
            PaginationInterface::HOME_PAGE));
    EXPECT_FALSE(Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL));
    RunFor(1.0);
    EXPECT_FALSE(Find(Overlay::TUTORIAL)->ActiveSelf()) << "the overlay has gone";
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
