/*
 * Opens the debug scene through its button, edits values in its fields and checks what reaches the
 * club record, the preferences, the balance events and the list of loaded scenes. SetUp registers
 * the scene and counts the balance events; GiveClub loads a club and restarts that count;
 * OpenDebug returns the menu that the tests then tap. Opening and closing each take two frames
 * before the tests look at the result. The tests of the menu are built only when CLUB_PRODUCTION
 * is off, while the scene list test at the end is built in both cases.
 */
#include "support/UiFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Ui.h"
#include "platform/services/CrashReporter.h"
#include "server/debug/DebugManager.h"
#include "server/debug/DebugPropertyField.h"
#include "server/debug/DebugScene.h"
#include "server/debug/DebugSceneLoaders.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"
#include "support/InitialDownload.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::engine::GameObject;
using platform::engine::Ref;
using Property = DebugManager::Property;
using PrefKey = Preferences::PrefKey;
namespace ui = platform::gui::ui;

namespace {

class DebugManagerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // OpenDebug finds the scene by its name in this manager, so it has to be registered before
        // the opener is tapped.
        DebugScene::Register(app.GetSceneManager());
        Keep(Core::events->Subscribe(EventSystems::Callback<&DebugManagerTest::OnBalance>(this)));
    }

    void OnBalance(EventSystems::TeamEconomyBalanceUpdated) { ++balanceEvents; }

    void GiveClub(float softCoins, int hardCoins)
    {
        ASSERT_TRUE(testsupport::InitialDownload().SoftCoins(softCoins).HardCoins(hardCoins).Load(app));
        // Restarted after the load, so that events raised while the club was loading are not
        // counted as the save's.
        balanceEvents = 0;
    }

    // Opens "Debug Scene" through the opener button, as a developer would.
    Ref<GameObject> OpenDebug()
    {
        auto opener = platform::engine::Instantiate(DebugScene::OpenButton());
        Frame();
        driver.Tap(*opener, "Open");
        Frame();
        Frame();
        auto* scene = app.GetSceneManager().GetSceneByName(DebugManager::DEBUG_SCENE_NAME);
        // An empty Ref tells the caller that the scene did not load; each test asserts on it
        // before it touches the menu.
        if (!scene) return {};
        return scene->GetRootGameObjects().front();
    }

    bool DebugSceneLoaded() { return app.GetSceneManager().GetSceneByName(DebugManager::DEBUG_SCENE_NAME); }

    // Reads the text in the field, which is what the user sees. The value held by the manager is
    // read separately through GetPropertyValue.
    std::string Shown(const GameObject& menu, const char* field) const
    {
        return ui::Part<platform::gui::InputField>(menu, std::string("Window/") + field + "/Value")->Text();
    }

    int balanceEvents = 0;
};

#if !CLUB_PRODUCTION
TEST_F(DebugManagerTest, SavingWritesTheEditedBalancesAsDifferencesAndCloses)
{
    GiveClub(10, 5);
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    auto manager = menu->GetComponent<DebugManager>();
    EXPECT_EQ(Shown(*menu, "SoftCoins"), "10");
    EXPECT_EQ(Shown(*menu, "HardCoins"), "5");

    // Invoking onEndEdit stands for finishing the typing: the handler receives the text as a
    // string and has to parse it itself.
    ui::Part<platform::gui::InputField>(*menu, "Window/SoftCoins/Value")->onEndEdit.Invoke("12.5");
    ui::Part<platform::gui::InputField>(*menu, "Window/HardCoins/Value")->onEndEdit.Invoke("7.9");
    // The edit is in the manager's property before Save is tapped; the record is compared only
    // after the tap.
    EXPECT_EQ(manager->GetPropertyValue(Property::SOFTCOIN), 12.5f);
    driver.Tap(*menu, "Window/Save");

    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 12.5f);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 7) << "7.9 truncated";
    // One event for each of the two currencies.
    EXPECT_EQ(balanceEvents, 2);
    Frame();
    Frame();
    EXPECT_FALSE(DebugSceneLoaded());
}

TEST_F(DebugManagerTest, UnchangedValuesStillAnnounceBothCurrenciesAndAddButtonsAndLettersEditTheField)
{
    GiveClub(10, 5);
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    driver.Tap(*menu, "Window/SoftCoins/MuchMore");
    driver.Tap(*menu, "Window/SoftCoins/Less");
    // The two taps together add 9000, so 10 becomes 9010. Both work on the field's current value,
    // not on the club's.
    EXPECT_EQ(Shown(*menu, "SoftCoins"), "9010");
    ui::Part<platform::gui::InputField>(*menu, "Window/HardCoins/Value")->onEndEdit.Invoke("abc");
    // Text that is no number becomes 0; it does not leave the earlier 5 in place.
    EXPECT_EQ(Shown(*menu, "HardCoins"), "0");
    EXPECT_EQ(menu->GetComponent<DebugManager>()->GetPropertyValue(Property::HARDCOIN), 0);

    driver.Tap(*menu, "Window/Discard");
    // Discard goes back to the club's 10 and 5, which shows that the taps and the typed text had
    // not reached the record.
    EXPECT_EQ(Shown(*menu, "SoftCoins"), "10");
    EXPECT_EQ(Shown(*menu, "HardCoins"), "5");
    driver.Tap(*menu, "Window/Save");
    // After the discard there is nothing to change, yet the save still raises an event for each
    // currency. Listeners can rely on two events per save with a club loaded.
    EXPECT_EQ(balanceEvents, 2);
    EXPECT_EQ(Core::GameData->Manager->HardCoinBalance, 5);
}

TEST_F(DebugManagerTest, WithoutAClubSavingChangesNothingAndStillCloses)
{
    // GiveClub is left out on purpose here: with no club both the fields and the save have nothing
    // to read from, and the field falls back to 0.
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Shown(*menu, "SoftCoins"), "0");
    // The capture begins just before the tap, so the message found in it comes from the save and
    // not from opening the scene.
    testing::internal::CaptureStderr();
    driver.Tap(*menu, "Window/Save");
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(), ::testing::HasSubstr("[DEBUG MANAGER] User Model not initialized"));
    EXPECT_EQ(balanceEvents, 0);
    Frame();
    Frame();
    EXPECT_FALSE(DebugSceneLoaded());
}

TEST_F(DebugManagerTest, AMissingPropertyReadsAsMinusOneWithAnErrorAndIsNotWritten)
{
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    auto manager = menu->GetComponent<DebugManager>();
    manager->SetPropertyValue(Property::UNDEFINED, 4);
    // The 4 set a line earlier is not kept: reading gives -1, the value for a missing property.
    // Exactly one report may be pending after both the set and the get.
    EXPECT_EQ(manager->GetPropertyValue(Property::UNDEFINED), -1);
    EXPECT_THAT(platform::services::CrashReporter::PendingReports(),
        ::testing::ElementsAre(::testing::HasSubstr("[ERROR] Property UNDEFINED not found!")));
}

TEST_F(DebugManagerTest, StartingTheTutorialClosesEveryPopupStoresTheStepsAndLeaves)
{
    // All three preferences start from values other than the expected ones, so that each check
    // proves a write.
    Core::preferences->Set(PrefKey::CURRENT_TUTORIAL_STEP, "12");
    Core::preferences->Set(PrefKey::CURRENT_FTUE_STEP, "4");
    Core::preferences->Set(PrefKey::SHOULD_SHOW_TUTORIAL, "0");
    // Two popups are opened, since closing just the top one would leave the other for the back key
    // to dismiss.
    Popups().InstantiateConfirmationPopup();
    Popups().InstantiateConfirmationPopup();
    Frame();
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    driver.Tap(*menu, "Window/StartTutorial");
    // Asked straight after the tap, before another frame has run, so the back key's list must
    // already be empty by then.
    EXPECT_FALSE(BackKey().DismissTopItem()) << "nothing left to dismiss";
    EXPECT_EQ(Core::preferences->Get(PrefKey::CURRENT_TUTORIAL_STEP), "0");
    EXPECT_EQ(Core::preferences->Get(PrefKey::CURRENT_FTUE_STEP), "1") << "reset, then the splash step reported";
    EXPECT_EQ(Core::preferences->Get(PrefKey::SHOULD_SHOW_TUTORIAL), "1");
    Frame();
    Frame();
    EXPECT_FALSE(DebugSceneLoaded());
}

TEST_F(DebugManagerTest, TheLogWindowButtonTogglesAndTheBackKeyCloses)
{
    auto menu = OpenDebug();
    ASSERT_TRUE(menu);
    driver.Tap(*menu, "Window/LogWindow");
    Frame();
    ASSERT_TRUE(Log::LogWindow);
    // The log window leaves the toggle within reach of a finger.
    driver.Tap(*menu, "Window/LogWindow");
    // The handle is empty straight after the tap, with no frame in between.
    EXPECT_FALSE(Log::LogWindow);
    Frame();
    // Opened once more so that a window is up when the back key closes the scene.
    driver.Tap(*menu, "Window/LogWindow");
    Frame();
    EXPECT_TRUE(Log::LogWindow);

    PressBack();
    Frame();
    Frame();
    EXPECT_FALSE(DebugSceneLoaded());
    EXPECT_TRUE(Log::LogWindow) << "the window outlives the scene";
}
#endif

TEST_F(DebugManagerTest, SceneListLoadsTheSceneAfterTheActiveOne)
{
    std::vector<std::string> built;
    for (const char* name : {"A", "B", "C"}) {
        // Each builder writes down its name when its scene is built. The name is captured by value
        // because the loop variable changes, the list by reference so that all builders share it.
        app.GetSceneManager().RegisterScene(name, [&built, name](platform::engine::Scene&) { built.push_back(name); });
    }
    auto holder = GameObject::Create("Scene List");
    // The list has to outlive the scene changes it causes; otherwise its holder would go with the
    // scene it was created in.
    app.GetSceneManager().DontDestroyOnLoad(*holder);
    auto& list = holder->AddComponent<SceneManagerScript>();
    list.SceneList = {"A", "B", "C"};
    // An index below the range loads the first scene, "A".
    list.LoadScene(-4);
    // A frame follows each request so that the scene is loaded before the next one is asked for.
    Frame();
    EXPECT_TRUE(list.LoadNextScene());
    Frame();
    EXPECT_TRUE(list.LoadNextScene());
    Frame();
    EXPECT_FALSE(list.LoadNextScene()) << "C is the last";
    Frame();
    // The refused fourth request built nothing: the list holds three names, each once.
    EXPECT_THAT(built, ::testing::ElementsAre("A", "B", "C"));
}

} // namespace
