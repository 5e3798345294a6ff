/*
 * Drives a TutorialManager in its overlay frame by frame and checks which step is stored, which
 * message and continue button show, and which events arrive. A test passes a short list of steps
 * to Overlay, sets any hooks it needs on the returned manager, then lets frames run so that the
 * manager starts. From there it moves on by tapping the continue button or by calling the manager
 * as a screen would. The stored preference is the common measure of progress, and it outlives a
 * destroyed overlay, so a second overlay in the same test resumes from it.
 */
#include "TutorialTestFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "core/settings/ConfigurationImpl.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "market/auctions/AuctionRoomModel.h"
#include "market/auctions/SinglePlayerAuctionModel.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/tutorial/TutorialTemplates.h"

#include <fstream>

using Id = TutorialStep::Id;
using platform::engine::GameObject;
using platform::engine::Ref;

namespace {

// With both flags left off, the step waits for the player's action instead of a tap. The
// localization key stays empty here, because NumberedSteps overwrites it.
TutorialStep Make(Id id, bool showContinue = false, bool checkpoint = false)
{
    TutorialStep step;
    step.id = id;
    step.showContinueButton = showContinue;
    step.isCheckpoint = checkpoint;
    return step;
}

// Which events came, and the stored step each one found.
struct Heard {
    // Kept in order of arrival, since tests compare the whole list and so also catch an extra
    // event.
    std::vector<std::string> events;
    void Swapping(const EventSystems::PlatesStartSwapping&) { events.push_back("swapping"); }
    void Started(const EventSystems::Tutorial::TutorialStarted&) { events.push_back("started " + Step()); }
    void Training(const EventSystems::Tutorial::TutorialFocusStartTrainingButton&)
    {
        events.push_back("focus training at " + Step());
    }
    void Promote(const EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots&)
    {
        events.push_back("focus promote at " + Step());
    }
    // Read while the handler runs, so the text holds the step stored at that moment. "started 4"
    // therefore also shows that step 4 was stored before the event was raised.
    static std::string Step()
    {
        return std::to_string(Core::preferences->GetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP));
    }
    void Listen()
    {
        // The callbacks hold this object's address, so it has to stay where it is while it
        // listens.
        listening.Add(Core::events->Subscribe(EventSystems::Callback<&Heard::Swapping>(this)));
        listening.Add(Core::events->Subscribe(EventSystems::Callback<&Heard::Started>(this)));
        listening.Add(Core::events->Subscribe(EventSystems::Callback<&Heard::Training>(this)));
        listening.Add(Core::events->Subscribe(EventSystems::Callback<&Heard::Promote>(this)));
    }
    // Holds all four subscriptions, so assigning a fresh Heard replaces them together with the
    // recorded events.
    EventSystems::Subscription listening;
};

// Agrees to every dismissal and only counts them, so a test can tell one dismissal from none or
// two.
struct OpenItem : IDismissable {
    int dismissed = 0;
    void Dismiss() override { ++dismissed; }
    bool CanDismissNow() override { return true; }
};

class TutorialManagerTest : public TutorialTestFixture {
protected:
    void TearDown() override
    {
        // Comes before the base teardown, while heard still exists, because the registered
        // callbacks point at it.
        Core::events->Clear();
        TutorialTestFixture::TearDown();
    }

    void PressContinue()
    {
        auto button = platform::gui::ui::Part<platform::gui::Button>(*overlay, TutorialTemplates::CONTINUE);
        // A failed assertion returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(button && button->IsActiveAndEnabled()) << "no continue button shown";
        driver.Tap(*button);
        // Gives the tap a frame to take effect, so callers can check the result straight away.
        Frame();
    }

    // Remote configuration whose "show_tutorial" comes from the settings file.
    void RemoteTutorialSwitch(int value)
    {
        const auto settings = SettingsFile();
        std::filesystem::create_directories(settings.parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the configuration below reads it.
        std::ofstream(settings) << nlohmann::json{{"show_tutorial", value}}.dump();
        // The fixture's configuration has already finished its fetch, so a new one is needed to
        // pick up the file.
        Core::configuration = std::make_shared<ConfigurationImpl>();
        Core::configuration->Initialize();
        // The fetch completes over several frames. The bound turns a fetch that does not end into
        // a failed assertion instead of a hang.
        for (int i = 0; i < 1000000 && !Core::configuration->IsFetched(); ++i) Frame();
        ASSERT_TRUE(Core::configuration->IsFetched());
    }

    // A button on a screen below the overlay, for a step to frame.
    Ref<GameObject> Control(const char* name)
    {
        // Every call places another screen, and the caller gets the button inside it, not the
        // screen itself.
        auto screen = platform::engine::Instantiate(platform::engine::Template(platform::gui::ui::Screen(
            name, {platform::gui::ui::ButtonNode("Button", platform::gui::ui::Centered(200, 100), name)})));
        return screen->Find("Button");
    }

    // Records nothing until a test calls Listen, so a test that calls it after the start leaves
    // the start event out.
    Heard heard;
};

TEST_F(TutorialManagerTest, PendingOnlyWhileTheRemoteSwitchAndTheStoredFlagAreBothOn)
{
    struct Case {
        int remote;
        bool stored;
        bool finished;
    };
    // Only remote 1 with stored true is unfinished; turning either one off is enough to count as
    // finished.
    for (const Case c : {Case{1, true, false}, Case{1, false, true}, Case{0, true, true}, Case{0, false, true}}) {
        RemoteTutorialSwitch(c.remote);
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, c.stored);
        EXPECT_EQ(TutorialManager::IsTutorialFinished(), c.finished)
            << "remote " << c.remote << ", stored " << c.stored;
    }
}

TEST_F(TutorialManagerTest, RemoteSwitchOffHidesTheManagerAtStartThoughTheStoredFlagIsOn)
{
    // Has to come before the overlay is placed, because the manager decides at its start whether
    // to show. The stored flag is already on from the fixture's SetUp.
    RemoteTutorialSwitch(0);
    Overlay(NumberedSteps({Make(Id::NONE, true, true)}));
    Frame();
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL)) << "the flag is left as it was";
}

// Steps 0 to 7: checkpoints at 0, 4 and 5; 6 is unrepeatable.
TEST_F(TutorialManagerTest, ResumesFromTheStoredCheckpointEarlyStepsAtOnceLaterOnesAfterAPause)
{
    // The swapping field picks the expected way of starting: true means the plates event and then
    // the start with no pause, false means no plates event and a pause first. It follows the step
    // resumed at, not the stored one: stored 7 resumes at 5 and so waits.
    struct Case {
        int stored;
        int shown;
        bool swapping;
        const char* why;
    };
    // Two traces: stored 6 is unrepeatable, so the search goes forward, finds only plain step 7
    // and falls back to 0. Stored 12 is past the last index, 7, so the search goes back over 7 and
    // 6 to the checkpoint at 5.
    const Case cases[] = {
        {0, 0, true, "first launch"},
        {4, 4, true, "index 4: plates swap and no delay"},
        {5, 5, false, "index 5: a pause first"},
        {7, 5, false, "a plain step goes back to its checkpoint"},
        {3, 0, true, "before any later checkpoint: step 0"},
        {6, 0, true, "an unrepeatable step with no checkpoint ahead"},
        {12, 5, false, "a step of an older, longer list: the nearest earlier checkpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // All steps share the same id and have a continue button, so only the checkpoint and
        // unrepeatable flags can change the outcome.
        std::vector<TutorialStep> steps(8, Make(Id::NONE, true));
        steps[0].isCheckpoint = steps[4].isCheckpoint = steps[5].isCheckpoint = true;
        steps[6].unrepeteableStep = true;
        // Written before the overlay is placed, because the manager reads it when it starts.
        Core::preferences->SetInt(Preferences::PrefKey::CURRENT_TUTORIAL_STEP, c.stored);
        // Drops the events of the previous case before listening again.
        heard = {};
        heard.Listen();
        Overlay(NumberedSteps(steps));
        Frame();
        if (c.swapping) {
            // Two frames are all the time a start without a pause gets.
            Frame();
            EXPECT_EQ(heard.events, (std::vector<std::string>{"swapping", "started " + std::to_string(c.shown)}));
        } else {
            // Brackets the pause: nothing may have come after about 0.4 seconds, and the start
            // must have come by about 0.6.
            Advance(0.4);
            EXPECT_EQ(heard.events, std::vector<std::string>{}) << "still waiting";
            Advance(0.2);
            EXPECT_EQ(heard.events, std::vector<std::string>{"started " + std::to_string(c.shown)});
        }
        EXPECT_EQ(Stored(), c.shown);
        EXPECT_EQ(Message(), "message " + std::to_string(c.shown));
        // Takes away this case's manager and listeners, so that neither can add events to the next
        // case.
        platform::engine::Object::Destroy(*overlay);
        Core::events->Clear();
        Frame();
    }
}

TEST_F(TutorialManagerTest, StepsFollowInOrderWithTheirContinueButtons)
{
    TutorialStep squad = Make(Id::FOCUS_SQUAD);
    squad.objectToFocus = Control("Squad");
    auto& manager = Overlay(
        NumberedSteps({Make(Id::NONE, true, true), squad, Make(Id::FOCUS_HOME, true), Make(Id::EDIT_TEAM_NAME, true)}));
    int teamNameAsked = 0;
    // Can be set after Overlay because the manager starts only on the next frame. With this hook
    // unset, the last step would finish the tutorial instead.
    manager.showTeamNameInputPopup = [&] { ++teamNameAsked; };
    Advance(0.5);
    ASSERT_TRUE(manager.IsShowing());
    EXPECT_TRUE(ContinueShown());

    PressContinue();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Message(), "message 1");
    EXPECT_FALSE(ContinueShown()) << "step 1 waits for the player's action on its control";

    // Plays the part of the squad screen reporting that the player has acted.
    manager.ShowNextTutorialStep();
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(ContinueShown());
    PressContinue();
    EXPECT_EQ(Message(), "message 3");

    PressContinue();
    EXPECT_EQ(teamNameAsked, 1) << "the last step asks for the club's name";
    EXPECT_FALSE(manager.IsShowing());
    EXPECT_EQ(Stored(), 3) << "hiding keeps the step";
    Advance(1.0);
    EXPECT_FALSE(overlay->ActiveSelf()) << "the hide animation ends with the overlay off";

    // Step 3 is the last of four, so a further advance has no step 4 to go to and must leave the
    // stored step alone.
    manager.ShowNextTutorialStep();
    EXPECT_EQ(Stored(), 3) << "nothing past the list";
}

TEST_F(TutorialManagerTest, ContinueRunsTheNextStepsSpecialAction)
{
    auto& manager = Overlay(NumberedSteps({
        Make(Id::NONE, true, true),              // 0
        Make(Id::FOCUS_START_TRAINING_BUTTON),   // 1: shown, then the button frames itself
        Make(Id::END_MATCH, true),               // 2
        Make(Id::NONE, true),                    // 3
        Make(Id::STANDINGS_FOCUS_PROMOTE, true), // 4: the rows frame themselves first
        Make(Id::STANDINGS_FINISHED, true),      // 5: the top item goes first
        Make(Id::NONE, true),                    // 6
    }));
    int matchesStarted = 0;
    manager.startTutorialMatch = [&] { ++matchesStarted; };
    Advance(0.5);
    // Starts listening only after the tutorial has begun, so that the exact comparison below sees
    // the focus event alone.
    heard.Listen();

    PressContinue();
    // The step had already moved from 0 to 1 when the event was raised. The promote event further
    // down has the opposite order.
    EXPECT_EQ(heard.events, std::vector<std::string>{"focus training at 1"}) << "raised after the step is shown";

    manager.ShowNextTutorialStep();
    EXPECT_TRUE(manager.ShouldShowTutorialMatch());
    // The tap is on the match step itself, so the stored step stays at 2 while the bubble hides
    // for the match.
    PressContinue();
    EXPECT_EQ(matchesStarted, 1) << "continue on the match step starts the scripted match";
    EXPECT_FALSE(manager.IsShowing());
    EXPECT_EQ(Stored(), 2);

    // The match step has hidden the bubble, so the test jumps to step 3 rather than playing a
    // match through.
    manager.ShowTutorialStep(3);
    PressContinue();
    // The event finds step 3 stored although the tap ends at step 4, so the rows are asked first
    // and the step changes afterwards.
    EXPECT_EQ(heard.events.back(), "focus promote at 3") << "the rows frame themselves before the step moves";
    EXPECT_EQ(Stored(), 4);

    // Standings finished: the top item of the back-key stack goes, then the step after shows.
    OpenItem item;
    // Put on the stack only now, so the single dismissal counted below belongs to the tap that
    // leads to step 5.
    BackKey().AddItem(item);
    PressContinue();
    EXPECT_EQ(item.dismissed, 1);
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(Message(), "message 5");
}

// A step that waits for the player's action on a control that is not on screen (its screen is
// not there yet) shows a continue button in the control's place; the control framing itself
// takes the button away again.
TEST_F(TutorialManagerTest, AStepWhoseControlIsNotOnScreenLetsThePlayerContinue)
{
    const auto hidden = Control("Hidden");
    // The step still holds a valid reference to this control, so the case shows that being
    // inactive is enough to count as not on screen.
    hidden->SetActive(false);
    struct Case {
        const char* why;
        Ref<GameObject> target;
        std::string path;
        bool standsIn;
    };
    const Case cases[] = {
        {"a control on screen", Control("Shown"), "", false},
        {"no control named", {}, "", true},
        {"a named control that is not there", {}, "Nowhere/Button", true},
        {"a control that is not active", hidden, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TutorialStep waits = Make(Id::FOCUS_SQUAD);
        waits.objectToFocus = c.target;
        waits.objectToFocusPath = c.path;
        // The preference is not reset between cases, yet each starts at step 0: the case before
        // leaves 1 or 2 stored, both plain steps, and the only checkpoint to go back to is 0.
        auto& manager = Overlay(NumberedSteps({Make(Id::NONE, true, true), waits, Make(Id::NONE, true)}));
        Advance(0.5);
        PressContinue();
        ASSERT_EQ(Stored(), 1);
        EXPECT_EQ(ContinueShown(), c.standsIn);
        EXPECT_EQ(manager.IsContinueStandingIn(), c.standsIn);
        // With the control on screen there is no button to tap, so that case ends at step 1.
        if (c.standsIn) {
            PressContinue();
            EXPECT_EQ(Stored(), 2) << "the continue button moves on as the screen would";
        }
        platform::engine::Object::Destroy(*overlay);
        Frame();
    }

    // A control that frames itself once asked (after the step shows) replaces the stand-in.
    auto& manager = Overlay(NumberedSteps({Make(Id::NONE, true, true), Make(Id::FOCUS_SQUAD)}));
    Advance(0.5);
    PressContinue();
    ASSERT_TRUE(ContinueShown());
    manager.FocusObject(Control("Late"));
    EXPECT_FALSE(ContinueShown());
    EXPECT_FALSE(manager.IsContinueStandingIn());

    // A screen whose data arrives sets the button itself (the auction room shows it): the button
    // is then the screen's own, and a row that frames itself afterwards leaves it shown.
    platform::engine::Object::Destroy(*overlay);
    Frame();
    auto& again = Overlay(NumberedSteps({Make(Id::NONE, true, true), Make(Id::FOCUS_SQUAD), Make(Id::NONE, true)}));
    Advance(0.5);
    PressContinue();
    ASSERT_TRUE(again.IsContinueStandingIn());
    again.ForceContinueButtonVisibility(true);
    EXPECT_FALSE(again.IsContinueStandingIn());
    again.FocusObject(Control("Row"));
    EXPECT_TRUE(ContinueShown());
    PressContinue();
    EXPECT_EQ(Stored(), 2);
}

// The stand-in does what the missing screen would: it shows the next step, even where the
// step's own continue would hide the bubble and wait for that screen.
TEST_F(TutorialManagerTest, AStandInContinueBeforeTheTrainingEndGoesOnToIt)
{
    auto& manager = Overlay(NumberedSteps(
        {Make(Id::NONE, true, true), Make(Id::FOCUS_START_TRAINING_BUTTON), Make(Id::END_TRAINING, true)}));
    Advance(0.5);
    PressContinue();
    ASSERT_EQ(Stored(), 1);
    ASSERT_TRUE(manager.IsContinueStandingIn()) << "no start-training button answered the focus request";
    PressContinue();
    // Leaves room for the half-second wait before the celebration. No celebration hook is set, so
    // step 2 must show without anyone dismissing a popup.
    Advance(1.0);
    EXPECT_EQ(Stored(), 2) << "after the training celebration, which nothing shows yet";
    EXPECT_TRUE(manager.IsShowing());
    EXPECT_EQ(Message(), "message 2");
}

// Until the scripted match and the club-name popup stand, the tutorial goes on past them.
TEST_F(TutorialManagerTest, WithoutTheMatchAndTheNamePopupTheTutorialStillEnds)
{
    // Neither startTutorialMatch nor showTeamNameInputPopup is set, which is the condition under
    // test.
    auto& manager = Overlay(NumberedSteps({Make(Id::END_MATCH, true, true), Make(Id::EDIT_TEAM_NAME, true)}));
    Advance(0.5);
    PressContinue();
    EXPECT_EQ(Stored(), 1) << "the match counts as played";
    // The state object must exist before its value can be read, and NO_LIVE is what marks the
    // match as over.
    ASSERT_TRUE(Core::GameData->LiveMatchState);
    EXPECT_EQ(Core::GameData->LiveMatchState->State, LiveMatchState::NO_LIVE);
    EXPECT_TRUE(manager.IsShowing());

    PressContinue();
    EXPECT_TRUE(TutorialManager::IsTutorialFinished());
    Advance(1.0);
    EXPECT_FALSE(overlay->ActiveSelf());
}

// The auction step names the room's first player by his short name.
TEST_F(TutorialManagerTest, TheAuctionStepNamesTheAuctionedPlayer)
{
    LoadEnglish();
    TutorialStep auction = Make(Id::FOCUS_AUCTION_PLAYER, true, true);
    auction.localizationKey = "tutorial_auction_player";
    // Passed without NumberedSteps, which would overwrite the key and replace the English strings
    // just loaded.
    auto& manager = Overlay({auction});
    Advance(0.5);
    EXPECT_EQ(Message(), "This player is up for auction. Tap to see him.") << "no auction in the room yet";

    auto room = std::make_shared<AuctionRoomModel>();
    room->Auctions.push_back(std::make_shared<SinglePlayerAuctionModel>());
    room->Auctions.back()->Player = std::make_shared<PlayerModel>();
    // Stored as surname, comma, first name; the message must turn this into an initial followed by
    // the surname.
    room->Auctions.back()->Player->Name = "Okonkwo, Chidi";
    Core::GameData->CurrentAuctionRoom = room;
    // The room arrived after the step was shown, so the step is shown again to have its text built
    // with the player's name.
    manager.ShowTutorialStep(0);
    EXPECT_EQ(Message(), "C. Okonkwo is up for auction. Tap to see him.");
}

TEST_F(TutorialManagerTest, TrainingCelebrationComesBetweenTheStepsWhenTheSwitchIsOn)
{
    auto& manager = Overlay(NumberedSteps(
        {Make(Id::NONE, true, true), Make(Id::FOCUS_START_TRAINING_BUTTON), Make(Id::END_TRAINING, true)}));
    // Empty until the celebration is requested, so it doubles as the sign that the popup was asked
    // for. Calling it later acts as the player closing the popup.
    std::function<void()> dismiss;
    manager.showCelebrationPopup = [&](TutorialManager::Celebration kind, std::function<void()> onDismissed) {
        EXPECT_EQ(kind, TutorialManager::Celebration::TUTORIAL_TRAINING_COMPLETED);
        dismiss = std::move(onDismissed);
    };
    Advance(0.5);
    manager.ShowTutorialStep(1);

    manager.ShowNextTutorialStep();
    EXPECT_FALSE(manager.IsShowing());
    // The two advances of 0.3 seconds lie on either side of the half-second wait: 0.3 is too
    // early, 0.6 is enough.
    Advance(0.3);
    EXPECT_FALSE(dismiss) << "the celebration waits half a second";
    Advance(0.3);
    ASSERT_TRUE(dismiss);
    // The step must not move while the celebration is open; only dismissing it leads from 1 to 2.
    EXPECT_EQ(Stored(), 1);
    dismiss();
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(manager.IsShowing());
    EXPECT_EQ(Message(), "message 2");
}

TEST_F(TutorialManagerTest, TheFigureAndTheBubbleMoveToEachStepsPlace)
{
    TutorialStep low = Make(Id::NONE, true, true);
    low.figureSprite = "coach_pointing";
    low.figureAnchorMin = {0.0f, 0.1f};
    low.figureAnchorMax = {0.2f, 0.3f};
    low.bubbleAnchorMin = {0.3f, 0.1f};
    low.bubbleAnchorMax = {0.9f, 0.3f};
    // Each step is copied from the one before, so only the fields set afterwards differ.
    TutorialStep high = low;
    high.figureSprite.clear();
    high.figureAnchorMin = {0.0f, 0.7f};
    high.figureAnchorMax = {0.2f, 0.9f};
    high.animateBubble = false;
    TutorialStep still = high;
    still.animateFigure = false;
    // Differs from where the figure already stands, so a move that should not happen would be
    // noticed.
    still.figureAnchorMin = {0.5f, 0.5f};
    auto& manager = Overlay(NumberedSteps({low, high, still}));
    // Two frames start the first step without leaving time for a slide.
    Frame();
    Frame();
    auto figure = platform::gui::ui::Part<platform::gui::RectTransform>(*overlay, "Guide/Figure");
    auto bubble = platform::gui::ui::Part<platform::gui::RectTransform>(*overlay, "Guide/Bubble");
    EXPECT_EQ(figure->AnchorMax(), (platform::math::Vec2{0.2f, 0.3f})) << "the first step is placed at once";
    EXPECT_EQ(platform::gui::ui::Part<platform::gui::Image>(*overlay, "Guide/Figure")->sprite, "coach_pointing");

    manager.ShowNextTutorialStep();
    // After 0.1 seconds the figure must be strictly between its old height 0.1 and its new height
    // 0.7, which shows that it slides and does not jump.
    Advance(0.1);
    EXPECT_GT(figure->AnchorMin().y, 0.1f);
    EXPECT_LT(figure->AnchorMin().y, 0.7f) << "a shown bubble slides to the next place";
    Advance(0.5);
    EXPECT_EQ(figure->AnchorMin(), (platform::math::Vec2{0.0f, 0.7f}));
    EXPECT_EQ(bubble->AnchorMin(), (platform::math::Vec2{0.3f, 0.1f})) << "the bubble stays when not animated";
    EXPECT_EQ(platform::gui::ui::Part<platform::gui::Image>(*overlay, "Guide/Figure")->sprite, "coach_pointing")
        << "a step without a picture keeps the figure's";

    manager.ShowNextTutorialStep();
    Advance(0.5);
    EXPECT_EQ(figure->AnchorMin(), (platform::math::Vec2{0.0f, 0.7f})) << "neither animated: both stay";
}

TEST_F(TutorialManagerTest, FinishStoresTheFlagAndLeavesForTheFinishScene)
{
    auto& manager = Overlay(NumberedSteps({Make(Id::NONE, true, true)}));
    int finishScenes = 0;
    // Registered under the name the manager loads, so that arriving at the scene can be counted.
    app.GetSceneManager().RegisterScene(
        TutorialManager::TUTORIAL_FINISH_SCENE_NAME, [&](platform::engine::Scene&) { ++finishScenes; });
    Advance(0.5);
    manager.FinishTutorial();
    EXPECT_FALSE(Core::preferences->GetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL));
    EXPECT_TRUE(TutorialManager::IsTutorialFinished());
    Advance(0.1);
    // The flag is stored at once but the scene change waits: it has not come after 0.1 seconds and
    // must have come by 0.6.
    EXPECT_EQ(finishScenes, 0);
    Advance(0.5);
    EXPECT_EQ(finishScenes, 1);
}

} // namespace
