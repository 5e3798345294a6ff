/*
 * Exercises the small components that sit on ordinary controls and react to the tutorial: step
 * openers, focusers, hide-or-lock guards, the swipe blocker and the team name editor. The fixture
 * puts up a five-step overlay, and each test then attaches components to controls on separate
 * objects. A test drives them by showing a step, changing the SHOULD_SHOW_TUTORIAL preference or
 * triggering an event, and reads the outcome from the stored step, the framed object or the
 * control's own state. Preferences, events and game data are shared through Core, so the order of
 * creating a component, changing the preference and raising an event decides what is being tested.
 */
#include "TutorialTestFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/events/TutorialEvents.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/InputField.h"
#include "platform/gui/RectTransform.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"
#include "ui/editing/EditableText.h"
#include "ui/tutorial/BlockSwipeWhileInTutorial.h"
#include "ui/tutorial/HideOrDisableObjectInTutorial.h"
#include "ui/tutorial/SponsorsTutorialOpener.h"
#include "ui/tutorial/StandingsTutorialOpener.h"
#include "ui/tutorial/TrainingTutorialOpener.h"
#include "ui/tutorial/TutorialEditableTeamName.h"
#include "ui/tutorial/TutorialFocus.h"
#include "ui/tutorial/TutorialFocusPlaceBidButton.h"
#include "ui/tutorial/TutorialStartTrainingFocuser.h"

namespace ui = platform::gui::ui;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::gui::Alignment;

namespace {

// Five plain steps on the overlay, and a screen whose controls carry the components under test.
class TutorialGuardsTest : public TutorialTestFixture {
protected:
    // The base set-up comes first, and the focus is looked up only once the overlay exists and has
    // had half a second to run.
    void SetUp() override
    {
        TutorialTestFixture::SetUp();
        manager = &Overlay(NumberedSteps(std::vector<TutorialStep>(5)));
        Advance(0.5);
        focus = overlay->GetComponentInChildren<TutorialFocus>(true);
    }

    // A button on a screen of its own; `add` puts the component under test on it.
    template <class T>
    T& OnButton(const char* name)
    {
        // The screen's root gets the suffix "Screen", so looking up the plain name below it finds
        // the button and not the root.
        Ref<GameObject> screen = platform::engine::Instantiate(platform::engine::Template(ui::Screen(
            std::string(name) + "Screen", {ui::ButtonNode(name, ui::At(Alignment::MIDDLE_CENTER, 300, 120), name)})));
        screens.push_back(screen);
        // The component is added to the live button and returned by reference, so a test can set
        // its fields before the next Advance lets it run.
        return screen->Find(name)->AddComponent<T>();
    }

    // Without a focus this gives an empty Ref, so a comparison through Get() fails as an ordinary
    // expectation.
    Ref<GameObject> Framed() { return focus ? focus->CurrentFocusedObject() : Ref<GameObject>(); }
    // Changes the preference only. No event goes out, so a test that wants listeners told of the
    // end must also raise TutorialFinished.
    void FinishTutorial() { Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false); }
    template <class Event>
    void Raise()
    {
        // The half second after the trigger gives the reaction time to finish before the caller
        // checks it.
        Core::events->Trigger<Event>();
        Advance(0.5);
    }

    TutorialManager* manager = nullptr;
    Ref<TutorialFocus> focus;
    std::vector<Ref<GameObject>> screens;
};

TEST_F(TutorialGuardsTest, AScreenOpenerMovesOnOnlyFromItsStep)
{
    auto& standings = OnButton<StandingsTutorialOpener>("Standings");
    auto& sponsors = OnButton<SponsorsTutorialOpener>("Sponsors");
    auto& training = OnButton<TrainingTutorialOpener>("Training");
    // Each opener gets a step of its own, so the cases can pair an opener with its own step or
    // with another's.
    standings.executeAfterTutorialStep = 1;
    sponsors.executeAfterTutorialStep = 2;
    training.executeAfterTutorialStep = 3;
    struct Case {
        int at;
        TutorialScreenOpener* opened;
        int shown;
    };
    // An opener whose step is showing moves on by one: the sponsors wait for step 2, so opening
    // them at 2 stores 3. Opened at step 1 they are too early and 1 stays stored. The last row
    // does the same for the standings at step 0.
    const Case cases[] = {
        {1, &standings, 2},
        {1, &sponsors, 1},
        {2, &sponsors, 3},
        {2, &training, 2},
        {3, &training, 4},
        {0, &standings, 0},
    };
    for (const Case& c : cases) {
        // Every case sets its own starting step, so the result of the one before does not carry
        // over; the last row goes back from 4 to 0.
        manager->ShowTutorialStep(c.at);
        c.opened->OpenTutorialIfNecessary();
        EXPECT_EQ(Stored(), c.shown) << "opened at step " << c.at;
    }
}

TEST_F(TutorialGuardsTest, FocusersFrameTheirControlOnlyWhileTheyListen)
{
    auto& standings = OnButton<StandingsTutorialOpener>("Standings");
    auto& training = OnButton<TutorialStartTrainingFocuser>("Training");
    auto& bid = OnButton<TutorialFocusPlaceBidButton>("Bid");
    // Lets the three components start before the first request is raised.
    Advance(0.5);

    Raise<EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots>();
    EXPECT_EQ(Framed().Get(), &standings.GetGameObject());
    Raise<EventSystems::Tutorial::TutorialFocusStartTrainingButton>();
    EXPECT_EQ(Framed().Get(), &training.GetGameObject());
    Raise<EventSystems::Tutorial::TutorialFocusBidForPlayer>();
    EXPECT_EQ(Framed().Get(), &bid.GetGameObject());

    // The bid button is framed at this point, so if the disabled standings still reacted, the
    // frame would visibly leave it.
    standings.SetEnabled(false);
    Raise<EventSystems::Tutorial::TutorialFocusLeaguePromoteSlots>();
    EXPECT_EQ(Framed().Get(), &bid.GetGameObject()) << "the standings hear nothing while hidden";

    FinishTutorial();
    Raise<EventSystems::Tutorial::TutorialFocusStartTrainingButton>();
    Raise<EventSystems::Tutorial::TutorialFocusBidForPlayer>();
    EXPECT_EQ(Framed().Get(), &bid.GetGameObject()) << "the requests come after the tutorial";
}

TEST_F(TutorialGuardsTest, AStartTrainingFocuserCreatedAfterTheTutorialNeverFrames)
{
    // The preference has to be off before the focuser is created, because its state at creation is
    // what this test is about.
    FinishTutorial();
    auto& training = OnButton<TutorialStartTrainingFocuser>("Training");
    Advance(0.5);
    EXPECT_FALSE(training.Enabled());
    // The tutorial runs again (the debug menu's restart); the late focuser still hears nothing.
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    // With the preference on again, only the focuser having been disabled since its creation
    // explains why the request goes unanswered.
    Raise<EventSystems::Tutorial::TutorialFocusStartTrainingButton>();
    EXPECT_NE(Framed().Get(), &training.GetGameObject());
}

// Each guard is created while the tutorial runs, then the tutorial ends; the last case sees the
// end as a reload does, created after it.
TEST_F(TutorialGuardsTest, GuardsHideOrLockWhileTheTutorialRunsAndRestoreAfter)
{
    auto& hidden = OnButton<HideOrDisableObjectInTutorial>("Hidden");
    hidden.hide = true;
    // The hide flag keeps its default here, so this guard locks its button and leaves the object
    // active.
    auto& locked = OnButton<HideOrDisableObjectInTutorial>("Locked");
    Ref<GameObject> plain = GameObject::Create("Plain");
    plain->AddComponent<HideOrDisableObjectInTutorial>();
    Ref<GameObject> pager = GameObject::Create("Pager");
    auto& snap = pager->AddComponent<platform::gui::HorizontalScrollSnap>();
    pager->AddComponent<BlockSwipeWhileInTutorial>();
    Advance(0.5);

    // The object's own active flag is read, so the state of its parents plays no part.
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());
    EXPECT_TRUE(locked.GetGameObject().ActiveSelf());
    EXPECT_FALSE(locked.possibleButtonComponent->Interactable());
    EXPECT_TRUE(plain->ActiveSelf()) << "no flag and no button: nothing changes";
    EXPECT_FALSE(snap.swipeEnabled);

    // The preference changes before the event is raised, so a listener that reads it while
    // handling the event already finds the tutorial over.
    FinishTutorial();
    Raise<EventSystems::Tutorial::TutorialFinished>();
    // The guard sits on the very object it switched off, so it has to keep hearing events while
    // that object is inactive; otherwise nothing would bring it back.
    EXPECT_TRUE(hidden.GetGameObject().ActiveSelf());
    EXPECT_TRUE(locked.possibleButtonComponent->Interactable());
    EXPECT_TRUE(snap.swipeEnabled);

    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    Raise<EventSystems::Tutorial::TutorialStarted>();
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf()) << "a restarted tutorial hides it again";
    EXPECT_FALSE(snap.swipeEnabled);

    // No finish event follows this time: the guards created below can learn of the end only from
    // the preference.
    FinishTutorial();
    auto& reloaded = OnButton<HideOrDisableObjectInTutorial>("Reloaded");
    reloaded.hide = true;
    Ref<GameObject> reloadedPager = GameObject::Create("ReloadedPager");
    auto& reloadedSnap = reloadedPager->AddComponent<platform::gui::HorizontalScrollSnap>();
    reloadedPager->AddComponent<BlockSwipeWhileInTutorial>();
    Advance(0.5);
    // The hide flag is set, yet the object stays active because the tutorial was already over when
    // its guard started.
    EXPECT_TRUE(reloaded.GetGameObject().ActiveSelf());
    EXPECT_TRUE(reloadedSnap.swipeEnabled);
}

// The club screen's name label and the tutorial's own editor laid over it.
class TutorialEditableTeamNameTest : public TutorialGuardsTest {
protected:
    void SetUp() override
    {
        TutorialGuardsTest::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Name = "Tutorial Town";
        // The callback notes the name and the stored step at the moment of the announcement.
        // Checks made after the save see only the final step and could not tell which came first.
        updates = Core::events->Subscribe(
            EventSystems::EventCallback<EventSystems::DataReceived::UserTeamDataUpdated>::Calling(
                [this] {
                    announced.push_back(Core::GameData->Team->Name);
                    stepWhenAnnounced = Stored();
                },
                {}));
        screen = platform::engine::Instantiate(platform::engine::Template([](GameObject& root) {
            // The two boxes differ in size and corner, 700 by 120 at the top against 100 by 100 at
            // the lower left, so they can match later only if showing the editor moves and resizes
            // it.
            ui::Screen("Club",
                {
                    ui::Box("ClubName", ui::At(Alignment::UPPER_CENTER, 700, 120, 0, -300),
                        {ui::Text("Label", ui::Stretch(), "Tutorial Town", 40)}),
                    ui::Box("TutorialName", ui::At(Alignment::LOWER_LEFT, 100, 100),
                        {
                            ui::Text("Label", ui::Stretch(0, 0, 180, 0), "", 40),
                            ui::InputNode("Input", ui::Stretch(0, 0, 180, 0), ""),
                            ui::ButtonNode("Edit", ui::At(Alignment::MIDDLE_RIGHT, 80, 100), "Edit"),
                            ui::Box("Buttons", ui::At(Alignment::MIDDLE_RIGHT, 180, 100),
                                {
                                    ui::ButtonNode("Cancel", ui::At(Alignment::MIDDLE_LEFT, 90, 100), "X"),
                                    ui::ButtonNode("Save", ui::At(Alignment::MIDDLE_RIGHT, 90, 100), "OK"),
                                }),
                        }),
                })
                .BuildInto(root);
            // Serves both boxes: the club's name has no input node and gets just its label, while
            // the tutorial's box gets the input, the three buttons and their container as well.
            auto editorOn = [](GameObject& box) -> EditableText& {
                auto& editor = box.AddComponent<EditableText>();
                editor.textComponent = box.Find("Label")->GetComponent<platform::gui::Label>();
                if (auto input = box.Find("Input")) {
                    editor.inputFieldComponent = input->GetComponent<platform::gui::InputField>();
                    editor.editButtonComponent = box.Find("Edit")->GetComponent<platform::gui::Button>();
                    editor.cancelButtonComponent = box.Find("Buttons/Cancel")->GetComponent<platform::gui::Button>();
                    editor.saveButtonComponent = box.Find("Buttons/Save")->GetComponent<platform::gui::Button>();
                    editor.buttonsContainerRect = box.Find("Buttons")->GetComponent<platform::gui::RectTransform>();
                }
                return editor;
            };
            auto& original = editorOn(*root.Find("ClubName"));
            auto& fake = editorOn(*root.Find("TutorialName"));
            // Sits on the same object as the tutorial's editor, so hiding that object hides the
            // editor with it.
            auto& name = root.Find("TutorialName")->AddComponent<TutorialEditableTeamName>();
            name.originalEditableText = Ref(&original);
            name.tutorialFakeEditableText = Ref(&fake);
        }));
        Advance(0.5);
        teamName = screen->Find("TutorialName")->GetComponent<TutorialEditableTeamName>();
    }

    EventSystems::Subscription updates;
    // A list and not a flag, so the test also notices a second announcement.
    std::vector<std::string> announced;
    // Steps count from 0, so -1 means that nothing has been announced yet.
    int stepWhenAnnounced = -1;
    Ref<GameObject> screen;
    Ref<TutorialEditableTeamName> teamName;
};

TEST_F(TutorialEditableTeamNameTest, SavingNamesTheClubBeforeTheNextStepShows)
{
    ASSERT_TRUE(teamName);
    EXPECT_FALSE(teamName->GetGameObject().ActiveSelf()) << "hidden until a step shows it";
    // Starting from step 2 gives the save a definite result: 2 while the name is announced, 3
    // afterwards.
    manager->ShowTutorialStep(2);
    // The editor is the whole step here; the overlay's dimming is another test's matter.
    overlay->SetActive(false);
    teamName->Show();
    Advance(0.5);
    ASSERT_TRUE(driver.Visible("Club/TutorialName"));
    EXPECT_EQ(driver.Rect("Club/TutorialName"), driver.Rect("Club/ClubName")) << "laid over the club's name";

    // What the editor's save button reports once the player has typed the name.
    teamName->tutorialFakeEditableText->SetText("Riverside Larks");
    // The text is set first, because whoever handles the save needs the new name in place.
    // Invoking the event directly leaves the button and the keyboard out of the test.
    teamName->tutorialFakeEditableText->OnTextSave.Invoke();
    Advance(0.5);

    // The name was typed into the tutorial's editor, so finding it here shows that the save
    // carried it over to the club's own label.
    EXPECT_EQ(screen->Find("ClubName")->GetComponent<EditableText>()->GetText(), "Riverside Larks");
    EXPECT_EQ(Core::GameData->Team->Name, "Riverside Larks");
    EXPECT_EQ(announced, std::vector<std::string>{"Riverside Larks"});
    EXPECT_EQ(stepWhenAnnounced, 2) << "the club is announced before the next step";
    // Together with the step noted by the callback this fixes the order: the team is renamed, the
    // update goes out at step 2, and only then does the tutorial move to 3.
    EXPECT_EQ(Stored(), 3);
    EXPECT_FALSE(teamName->GetGameObject().ActiveSelf());
}

} // namespace
