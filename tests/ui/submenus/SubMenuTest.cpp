/*
 * Opens and closes sub-menus through events, the back key, buttons and an opener, and follows the
 * effects on the main scene, the touch blocker and the back-key stack. SubMenuEnter reaches the
 * menus at once, so state can be checked straight after Enter, while positions and the hiding of a
 * menu need simulated time. Open menus and popups share one stack, and closing a menu reports a
 * SubMenuExit that the fixture collects. SetUp must let the activator wake the menus before a test
 * sends its first event. Tests that run several cases empty the stack and wait between them.
 */
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/Reachability.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/backkey/IDismissable.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/submenus/SubMenu.h"
#include "ui/submenus/SubMenuOpener.h"
#include "ui/submenus/SubMenuTemplates.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::engine::GameObject;
using platform::engine::Ref;
using testing::ElementsAre;
namespace ui = platform::gui::ui;

// An item for the back-key stack that notes its own dismissal. The stack works with this very
// object, so a test has to dismiss it before it goes out of scope.
struct Popup : IDismissable {
    // Must be set before the item goes onto the stack, since Dismiss writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    void Dismiss() override { log->push_back("popup"); }
    bool CanDismissNow() override { return true; }
};

class SubMenuTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Subscribed before the menus exist, so no exit or finished opening is missed.
        Keep(Core::events->Subscribe(EventSystems::Callback<&SubMenuTest::OnExit>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SubMenuTest::OnOpened>(this)));
        main = platform::engine::Instantiate(MainFrameTemplates::MainFrame());
        menus = platform::engine::Instantiate(SubMenuTemplates::SubmenusRoot());
        // The activator waits half a second, then wakes one sub-menu every two frames.
        Advance(1.5);
    }

    void OnExit(const EventSystems::SubMenuExit& e) { exits.push_back(e.SubMenu); }
    void OnOpened(const EventSystems::SubMenuOpenAnimationFinished&) { ++openedAnimations; }

    // The event is handled during the call; the tests read the result without a frame in between.
    void Enter(SubMenuType type) { Core::events->Trigger(EventSystems::SubMenuEnter{type}); }

    Ref<SubMenu> Menu(const char* name)
    {
        return ui::Part<SubMenu>(*menus, testsupport::PartPath({SubMenuTemplates::MENUS, name}));
    }
    float MainAlpha() { return main->GetComponent<platform::gui::CanvasGroup>()->alpha; }
    // The blocker catches touches only while its graphic is a raycast target, so that flag is the
    // state to read.
    bool Blocking()
    {
        return ui::Part<platform::gui::Graphic>(*menus, SubMenuTemplates::RAYCAST_BLOCKER)->raycastTarget;
    }

    Ref<GameObject> main;
    Ref<GameObject> menus;
    std::vector<SubMenuType> exits;
    int openedAnimations = 0;
};

TEST_F(SubMenuTest, EveryMenuIsWokenThenHiddenAndListening)
{
    // The argument includes inactive objects. Without it the list would be empty, because every
    // menu is hidden by now.
    const auto all = menus->GetComponentsInChildren<SubMenu>(true);
    // Fifteen menus at two frames each need 30 frames, half a second at 60 frames a second. With
    // the activator's wait, SetUp's 1.5 s leaves time to spare.
    ASSERT_EQ(all.size(), 15u);
    for (const auto& menu : all) {
        EXPECT_FALSE(menu->GetGameObject().ActiveSelf()) << menu->GetGameObject().Name();
        EXPECT_FALSE(menu->IsOpened());
    }
    EXPECT_FALSE(Blocking());
    Enter(SubMenuType::FRIENDLY_TOUR);
    EXPECT_TRUE(Menu("FriendlyTourSubmenu")->IsOpened()) << "the last one woken hears too";
}

TEST_F(SubMenuTest, OpensWithItsSlideThenTheMainSceneStopsDrawingAndTheBackKeyClosesIt)
{
    testing::internal::CaptureStderr();
    Enter(SubMenuType::TRAINING);
    auto training = Menu("TrainingSubmenu");
    EXPECT_TRUE(training->GetGameObject().ActiveSelf());
    EXPECT_TRUE(training->IsOpened());
    EXPECT_EQ(BackKey().Count(), 1u);
    EXPECT_TRUE(Blocking()) << "touches behind are caught while it is in";
    // Halfway through a slide of about 0.3 s. The next 0.2 s take it past the end, to exactly 1.
    Advance(0.15);
    EXPECT_NEAR(training->YPosition(), 0.5f, 0.05f);
    auto container = ui::Part<platform::gui::RectTransform>(*menus,
        testsupport::PartPath({SubMenuTemplates::MENUS, SubMenuTemplates::PanelName(SubMenuType::TRAINING),
            SubMenuTemplates::CONTAINER}));
    // The panel's upper anchor follows YPosition: 0 puts the panel below the screen, 1 brings it
    // fully in.
    EXPECT_NEAR(container->AnchorMax().y, training->YPosition(), 1e-5f) << "it slides up from below";
    EXPECT_EQ(MainAlpha(), 1.0f) << "the main scene shows during the slide";
    Advance(0.2);
    EXPECT_EQ(training->YPosition(), 1.0f);
    EXPECT_EQ(openedAnimations, 1);
    EXPECT_EQ(MainAlpha(), 0.0f) << "and not behind a sub-menu fully in";

    // The menu must neither close itself nor go onto the stack a second time, or one back press
    // would no longer clear it.
    Enter(SubMenuType::TRAINING);
    EXPECT_EQ(BackKey().Count(), 1u) << "the same type again changes nothing";

    // Exit event, main scene and blocker react at once. Only the panel still takes time to slide
    // out, so the main scene has to be visible behind it.
    PressBack();
    EXPECT_FALSE(training->IsOpened());
    EXPECT_THAT(exits, ElementsAre(SubMenuType::TRAINING));
    EXPECT_EQ(MainAlpha(), 1.0f);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(BackKey().Count(), 0u);
    // After 0.35 s the panel is out but its object is still active; after 0.7 s it is inactive.
    // The two waits lie on either side of that moment.
    Advance(0.35);
    EXPECT_EQ(training->YPosition(), 0.0f);
    EXPECT_TRUE(training->GetGameObject().ActiveSelf()) << "kept one slide-time after its slide";
    Advance(0.35);
    EXPECT_FALSE(training->GetGameObject().ActiveSelf());
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string prefix = "[Analytics Screen Views] AVOIDED Setting current screen to ";
    EXPECT_TRUE(LoggedOutsideProduction(log, prefix + "training (SUB_MENU)"));
}

TEST_F(SubMenuTest, AnotherTypeClosesTheOpenMenuAndWhatIsAboveItTopFirst)
{
    // Either order of subscription: the one opened first and the one after it.
    const SubMenuType order[][2]
        = {{SubMenuType::TRAINING, SubMenuType::SETTINGS}, {SubMenuType::SETTINGS, SubMenuType::TRAINING}};
    for (const auto& pair : order) {
        // The list grows through the whole test, so the exits of the previous pair have to go
        // first.
        exits.clear();
        Enter(pair[0]);
        Advance(0.4);
        std::vector<std::string> closed;
        Popup popup;
        popup.log = &closed;
        // The popup now lies above the open menu, and opening another menu has to clear both.
        BackKey().AddItem(popup);
        Enter(pair[1]);
        EXPECT_THAT(closed, ElementsAre("popup"));
        EXPECT_THAT(exits, ElementsAre(pair[0]));
        const char* opened = pair[1] == SubMenuType::TRAINING ? "TrainingSubmenu" : "SettingsSubmenu";
        const char* gone = pair[1] == SubMenuType::TRAINING ? "SettingsSubmenu" : "TrainingSubmenu";
        EXPECT_TRUE(Menu(opened)->IsOpened());
        EXPECT_FALSE(Menu(gone)->IsOpened());
        EXPECT_EQ(BackKey().Count(), 1u) << "only the new one is on the stack";
        // The second pair starts with the menu the first pair ended with. If it were still open,
        // Enter would change nothing and no fresh opening would be tested. The second of waiting
        // covers the slide and the hiding.
        BackKey().DismissAllItems();
        Advance(1.0);
    }
}

TEST_F(SubMenuTest, MenusWithoutAScreenOpenWithoutRecordingOne)
{
    for (auto [type, name] :
        {std::pair{SubMenuType::DIVISION_CUP, "DivisionCupSubmenu"}, {SubMenuType::UNDEFINED, "UndefinedSubmenu"}}) {
        testing::internal::CaptureStderr();
        Enter(type);
        EXPECT_TRUE(Menu(name)->IsOpened()) << name;
        // A recorded sub-menu screen would leave this word in the log, as the training menu does.
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("SUB_MENU"), std::string::npos) << name;
        BackKey().DismissAllItems();
        Advance(1.0);
    }
}

TEST_F(SubMenuTest, ReopenedWithinItsSlideTimeItStaysActive)
{
    Enter(SubMenuType::STADIUM);
    Advance(0.4);
    auto stadium = Menu("StadiumSubmenu");
    // Hiding falls due about two slide-times after this, near 0.6 s. Reopening at 0.35 s comes
    // after the slide out but before the hiding, and the last check at 0.85 s is past it, so a
    // hiding that was not cancelled would show.
    stadium->OnCloseButton();
    Advance(0.35);
    Enter(SubMenuType::STADIUM);
    Advance(0.5);
    EXPECT_TRUE(stadium->GetGameObject().ActiveSelf());
    EXPECT_TRUE(stadium->IsOpened());
    EXPECT_EQ(stadium->YPosition(), 1.0f);
}

TEST_F(SubMenuTest, TheCloseButtonClearsTheWholeStack)
{
    Enter(SubMenuType::FINANCES);
    Advance(0.4);
    std::vector<std::string> closed;
    Popup popup;
    popup.log = &closed;
    BackKey().AddItem(popup);
    // The tap goes through the real button. Unlike the back key, which takes the top item, it has
    // to dismiss the popup above the menu as well.
    driver.Tap(*menus,
        testsupport::PartPath({SubMenuTemplates::MENUS, SubMenuTemplates::PanelName(SubMenuType::FINANCES),
            SubMenuTemplates::CLOSE_BUTTON}));
    EXPECT_THAT(closed, ElementsAre("popup"));
    EXPECT_FALSE(Menu("FinancesSubmenu")->IsOpened());
    EXPECT_EQ(BackKey().Count(), 0u);
}

TEST_F(SubMenuTest, AnOpenerThatNeedsTheNetworkShowsItsToastOfflineButNotDuringTheTutorial)
{
    auto toast = platform::engine::Instantiate(
        platform::engine::Template(ui::Screen("Toast", {ui::Text("Message", ui::Stretch(), "", 30)})
                                       .Add<platform::gui::CanvasGroup>()
                                       .Add<ToastController>()));
    auto button = GameObject::Create("Opener");
    auto& opener = button->AddComponent<SubMenuOpener>();
    opener.subMenuToOpen = SubMenuType::CALENDAR;
    opener.doNotOpenWithoutConnectivity = true;
    opener.errorMessageKey.key = "no_connection_error";
    // The override outlives this test object, so it is taken back at the end; otherwise later
    // tests would run offline.
    platform::device::Reachability::SetOverride(false);
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(R"({"no_connection_error": "No connection"})");
    const auto settingsFile = SettingsFile();
    // The file has to be complete before the new configuration below is initialized, and the
    // temporary stream closes with this statement.
    std::ofstream(settingsFile) << R"({"show_tutorial": 1})";
    Core::configuration = std::make_shared<ConfigurationImpl>();
    Core::configuration->Initialize();
    // The tutorial case means something only if the configuration enables the tutorial; the
    // preference set in the loop then decides whether it is still pending.
    ASSERT_TRUE(Core::configuration->ShouldShowTutorial());

    struct Case {
        const char* name;
        bool tutorialPending;
        bool opens;
    };
    // Offline in both cases. With no tutorial pending the menu stays closed and the toast speaks;
    // during the tutorial the menu opens and the toast stays empty.
    for (const Case& c : {Case{"offline", false, false}, Case{"offline in the tutorial", true, true}}) {
        SCOPED_TRACE(c.name);
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, c.tutorialPending);
        opener.OpenSubMenu();
        EXPECT_EQ(Menu("CalendarSubmenu")->IsOpened(), c.opens);
        auto message = ui::Part<platform::gui::Label>(*toast, "Message");
        // Exactly one of the two happens: the message is empty when the menu opens and filled when
        // it does not.
        EXPECT_EQ(message->Text().empty(), c.opens) << "the toast";
        BackKey().DismissAllItems();
        Advance(1.0);
        // The label keeps its last text, so without this the first case's message would count
        // against the second.
        message->SetText("");
    }
    platform::device::Reachability::SetOverride(std::nullopt);
}

} // namespace
