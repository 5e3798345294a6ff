/*
 * Runs the client's start-up from end to end, on frames pumped by hand, against a fake game server
 * and sign-in service, and checks what the player, the server and the analytics get to see. A test
 * prepares settings and preferences, calls Launch() to load the loading scene, then pumps frames
 * until the main scene or a confirmation popup shows. It then compares the landmarks reported, the
 * requests the server recorded, the bar's target and the popup text. Settings and preferences have
 * to be written before Launch(). The screenshot tests add a watcher whose writer notes the state
 * of the screen instead of saving a picture, and the last tests follow the queue of popups on
 * arrival.
 */
#include "core/assets/ImageLoader.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/theme/Palette.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/CloudAuth.h"
#include "platform/tween/TweenManager.h"
#include "server/analytics/AnalyticsManagerImpl.h"
#include "server/analytics/LoadingLoopAnalyticsCollection.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/gamedata/GameData.h"
#include "server/settings/SettingsManager.h"
#include "server/startup/GameScenes.h"
#include "server/startup/LoadingController.h"
#include "server/startup/LoadingSliderController.h"
#include "server/startup/StartupScreenshots.h"
#include "squad/models/TeamModel.h"
#include "squad/plates/PlayerPlateController.h"
#include "support/CoreFixture.h"
#include "support/FakeAuthService.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"
#include "support/LogAssertions.h"
#include "support/PopupProbe.h"
#include "support/ScreenDriver.h"
#include "support/ScreenShot.h"
#include "support/Screenshots.h"
#include "ui/navigation/MainFrameTemplates.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/submenus/SubMenuType.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using LoadingLoopAnalyticsCollection::Landmark;
using platform::engine::Ref;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;

namespace {

// Each landmark with the bar's target when it was reported.
struct Reported {
    Landmark landmark;
    float bar;
    // The bar is compared with a slack of 1e-4 because it is a float: 0.75 and 0.75001 count as
    // equal, 0.75 and 0.8 do not. The list comparisons in the tests rely on this operator.
    bool operator==(const Reported& other) const
    {
        return landmark == other.landmark && std::abs(bar - other.bar) < 1e-4f;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reported. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Reported& reported, std::ostream* out)
{
    *out << "{" << static_cast<int>(reported.landmark) << " @ " << reported.bar << "}";
}

class RecordingAnalytics : public AnalyticsManagerImpl {
public:
    // Set by the fixture to read the live bar. While it is empty, landmarks are recorded with -1,
    // the same value Bar() gives when no slider exists.
    std::function<float()> bar;
    std::vector<Reported> landmarks;

    // The landmark and the bar are noted before the call goes on to the real implementation, so
    // nothing done there can alter the recorded value.
    void TrackLoadingLoopLandmark(Landmark landmark) override
    {
        landmarks.push_back({landmark, bar ? bar() : -1.0f});
        AnalyticsManagerImpl::TrackLoadingLoopLandmark(landmark);
    }
};

// The whole client loop on the manual clock: the real scenes, states and services, the fake game
// server and its sign-in service on 127.0.0.1.
class StartUpTest : public CoreFixture {
protected:
    // The order matters: the server is started before its address goes into the settings file, and
    // the sign-in service is attached to it before its own address is asked for. The recorder is
    // installed before any test can launch, so no landmark is missed.
    void SetUp() override
    {
        CoreFixture::SetUp();
        server.Start();
        auth.Attach(server);
        WriteSettings({});
        platform::device::Reachability::SetOverride(true);
        Core::EnsureStaticInit();
        analytics = std::make_shared<RecordingAnalytics>();
        analytics->bar = [this] { return Bar(); };
        Core::analiticsManager = analytics;
        GameScenes::Register(app.GetSceneManager());
    }

    // Stalled answers are released first, so that no worker is left waiting for one when the pool
    // is drained. The server stops after the scenes are gone and the workers are idle, and the
    // base fixture is taken down last.
    void TearDown() override
    {
        server.ReleaseStalled();
        app.GetSceneManager().UnloadEverything();
        app.GetTaskPool().WaitIdle();
        server.Stop();
        CoreFixture::TearDown();
    }

    // Writes the whole settings file anew: the defaults below, with keys in `extra` replacing or
    // adding to them. A second call does not keep the extras of the first.
    void WriteSettings(nlohmann::json extra)
    {
        // Numbers are written as strings too. With `api_retries` at "0" a stalled download is not
        // repeated unasked, which the count of two downloads in the retry test depends on.
        nlohmann::json settings{{"api_key", "0123456789abcdef0123456789abcdef"}, {"prod_api_host", server.BaseUrl()},
            {"auth_url", auth.BaseUrl(server)}, {"api_timeout", "1"}, {"api_retries", "0"}};
        // A plain `{}` argument arrives as JSON null rather than as an empty object, and update()
        // throws on anything but an object.
        if (extra.is_object()) settings.update(extra);
        const auto file = SettingsFile();
        // An ofstream does not create missing folders. The stream below is a temporary, so the
        // file is flushed and closed by the end of its statement, before any launch can read it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << settings.dump();
    }

    // A launch after the tutorial was played on this device.
    void TutorialDone()
    {
        Core::preferences->SetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES, 1);
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
        // This name is what the registration later sends as `team_name`.
        Core::preferences->Set(Preferences::PrefKey::TUTORIAL_SUBMITED_TEAM_NAME, "Harbour Town");
    }

    // The first initial download is answered with `first`, later ones from the fixture.
    void FirstDownloadAnswers(std::atomic<int>& downloads, FakeResponse first)
    {
        // The request name is tested before the counter is raised, so other requests are not
        // counted. The first "initial" makes the count 1 and gets `first`; the second makes it 2
        // and gets nullopt, which leaves the answer to the fixture. The counter is held by
        // reference so that the test can read it, and is atomic because the server may call the
        // guard from another thread.
        server.SetApiGuard([&downloads, first](const RecordedRequest& request) -> std::optional<FakeResponse> {
            if (request.Param("req") == "initial" && ++downloads == 1) return first;
            return std::nullopt;
        });
    }

    // The landmarks are cleared so that a relaunch is judged on its own list. The requests on the
    // server are not cleared: Sent() keeps growing over all launches of a test.
    void Launch()
    {
        analytics->landmarks.clear();
        ASSERT_TRUE(app.GetSceneManager().LoadScene(GameScenes::LOADING_SCENE));
    }

    // Frames of 1/60 s, each after the workers went idle, until `done` or a wall-clock bound that
    // only stops a broken run.
    bool RunUntil(const std::function<bool()>& done)
    {
        // The frame limit is the largest int, so in practice the 60 seconds of real time are the
        // bound. The result is false when that bound is hit before `done` holds.
        return testsupport::PumpFramesUntil(
            app, done, std::numeric_limits<int>::max(), std::chrono::seconds(60), 1.0f / 60.0f);
    }

    // The seconds are game time, not real time: RunFor(1.0) is about 60 frames. Waiting for the
    // workers before each frame makes background results arrive at the same frame on a fast and on
    // a slow machine.
    void RunFor(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            app.GetTaskPool().WaitIdle();
            app.RunFrame(1.0f / 60.0f);
        }
    }

    // Being the active scene is not enough: the loading scene must also be unloaded, so a
    // hand-over with both scenes loaded does not count as shown yet.
    bool MainShown()
    {
        auto& scenes = app.GetSceneManager();
        const auto* active = scenes.GetActiveScene();
        return active != nullptr && active->Name() == GameScenes::MAIN_SCENE
            && scenes.GetSceneByName(GameScenes::LOADING_SCENE) == nullptr;
    }

    // Searches the loaded scenes in order, root by root. Inactive objects are left out unless
    // asked for, which matters for closed sub-menus and hidden plates.
    template <typename T>
    std::vector<Ref<T>> All(bool includeInactive = false)
    {
        std::vector<Ref<T>> found;
        auto& scenes = app.GetSceneManager();
        for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
            for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) {
                for (const auto& component : root->GetComponentsInChildren<T>(includeInactive)) {
                    found.push_back(component);
                }
            }
        }
        return found;
    }

    testsupport::ScreenDriver driver{app};

    // Gives the first confirmation popup on screen or an empty reference. The tests use it as the
    // sign that a start-up has stopped; other kinds of popup do not appear here.
    Ref<ConfirmationPopupController> Popup()
    {
        const auto shown = testsupport::ShownConfirmationPopups(app);
        return shown.empty() ? Ref<ConfirmationPopupController>() : shown.front();
    }

    // Empty when no popup is up. Many assertions print it, so a start-up that failed to reach the
    // main scene tells which message stopped it.
    std::string PopupText()
    {
        const auto popup = Popup();
        return popup && popup->confirmationMessageText ? popup->confirmationMessageText->Text() : std::string();
    }

    // Reads the target, not the progress drawn. The last slider found is taken, as a reload may
    // briefly leave an older loading scene behind. The -1 for no slider makes a wait such as
    // `Bar() >= 0.5f` fail while the main scene shows.
    float Bar()
    {
        const auto bars = All<LoadingSliderController>();
        return bars.empty() ? -1.0f : bars.back()->realProgress;
    }

    // Requests without a `req` parameter are dropped. The sign-in service shares this server, and
    // the exact lists in the tests count game requests alone.
    std::vector<RecordedRequest> ApiRequests() const
    {
        std::vector<RecordedRequest> api;
        for (const auto& request : server.Requests()) {
            if (request.Param("req")) api.push_back(request);
        }
        return api;
    }

    std::vector<std::string> Sent() const
    {
        std::vector<std::string> names;
        // The dereference relies on ApiRequests() having kept just those requests that carry
        // `req`.
        for (const auto& request : ApiRequests()) names.push_back(*request.Param("req"));
        return names;
    }

    // The full list for a launch that goes through the server. A step moves the bar to its own
    // value before its landmark is reported, so a step that fails leaves the bar there without the
    // landmark: 0.5 when offline, 0.6 for a forced update, 0.9 for a failed download.
    std::vector<Reported> ServerLandmarks(float last = 0.99f) const
    {
        return {{Landmark::START, 0.0f}, {Landmark::LOCALIZATION_SETUP, 0.2f},
            {Landmark::FIREBASE_DEPENDENCIES_OK, 0.3f}, {Landmark::REMOTE_CONFIGURATION_OK, 0.4f},
            {Landmark::INTERNET_CONNECTION_OK, 0.5f}, {Landmark::VERSION_UPDATE_OK, 0.6f}, {Landmark::LOGIN_OK, 0.75f},
            {Landmark::REGISTER_OK, 0.8f}, {Landmark::DOWNLOAD_GAME_DATA_OK, 0.9f}, {Landmark::STORE_INITIALIZED, last},
            {Landmark::MAIN_SCENE_LOADING, last}, {Landmark::MAIN_SCENE_DISPLAYED, last}};
    }

    // Each arrival popup as it comes, closed by its button, until no other follows.
    std::vector<std::string> ArrivalPopupsInTurn();

    platform::engine::Application app;
    testsupport::FakeGameServer server;
    testsupport::FakeAuthService auth;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(StartUpTest, TheFirstLaunchPlaysOnTheTutorialDataWithoutAServer)
{
    // The capture has to start before the launch, because image errors would be logged while the
    // scenes load.
    testing::internal::CaptureStderr();
    Launch();
    // The sub-menus start loading once the main scene is nearly ready; neither is activated before
    // both are.
    bool orderKept = true;
    ASSERT_TRUE(RunUntil([this, &orderKept] {
        // The order is checked inside the wait, on each frame, because the controllers and their
        // operations vanish with the loading scene and could not be asked afterwards.
        for (const auto& controller : All<LoadingController>()) {
            const auto& main = controller->mainSceneAsyncOperation;
            const auto& submenus = controller->submenusSceneAsyncOperation;
            if (submenus && !submenus->IsDone() && main->Progress() < LoadingController::SCENE_READY_PROGRESS) {
                orderKept = false;
            }
            // A main operation that is done has been activated, so by then the sub-menus must
            // exist and have reached the ready mark. A missing sub-menus operation counts as a
            // breach as well.
            if (main && main->IsDone()
                && (!submenus || submenus->Progress() < LoadingController::SCENE_READY_PROGRESS)) {
                orderKept = false;
            }
        }
        return MainShown();
    })) << PopupText();
    EXPECT_TRUE(orderKept);
    // The tutorial skips the connection, version, sign-in and download steps, so the bar goes
    // straight from 0.4 to 0.9 and no STORE_INITIALIZED is reported.
    EXPECT_THAT(analytics->landmarks,
        ElementsAre(Reported{Landmark::START, 0.0f}, Reported{Landmark::LOCALIZATION_SETUP, 0.2f},
            Reported{Landmark::FIREBASE_DEPENDENCIES_OK, 0.3f}, Reported{Landmark::REMOTE_CONFIGURATION_OK, 0.4f},
            Reported{Landmark::TUTORIAL_DATA_LOADED, 0.9f}, Reported{Landmark::MAIN_SCENE_LOADING, 0.99f},
            Reported{Landmark::MAIN_SCENE_DISPLAYED, 0.99f}));
    EXPECT_THAT(Sent(), IsEmpty());
    // The tutorial's shirt designs name pictures the game draws itself: none is fetched or missed,
    // and the plates wear them.
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("Could not load image"), std::string::npos) << log;
    std::size_t worn = 0;
    for (const auto& plate : All<PlayerPlateController>(true)) {
        // A plate without a player wears no shirt, so it is neither checked nor counted.
        if (!plate->GetPlayerModel()) continue;
        ++worn;
        ASSERT_TRUE(plate->primaryPatternImageLoader && plate->secondaryPatternImageLoader);
        const auto secondary = plate->secondaryPatternImageLoader->GetContentImage();
        ASSERT_TRUE(secondary);
        EXPECT_EQ(secondary->sprite, "jersey_1_secondary_plate");
        EXPECT_TRUE(secondary->Enabled() && secondary->color.a > 0);
        EXPECT_EQ(plate->primaryPatternImageLoader->GetContentImage()->sprite, "jersey_1_primary_plate");
    }
    // Guards the loop above: had no plate worn a shirt, its checks would have passed without
    // looking at anything.
    EXPECT_GE(worn, 11u);
    ASSERT_TRUE(Core::GameData->Team);
    EXPECT_EQ(Core::GameData->Team->Name, "Millbrook Wanderers");
    EXPECT_NE(app.GetSceneManager().GetSceneByName(GameScenes::SUBMENUS_SCENE), nullptr);
    EXPECT_FLOAT_EQ(platform::tween::TweenManager::Current().timeScale, 1.0f);
    // The launch counts itself. TutorialDone() stores the same 1 to stand for a launch like this
    // one.
    EXPECT_EQ(Core::preferences->GetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES), 1);
}

// The club page's button opens the settings, which the sub-menus scene holds.
TEST_F(StartUpTest, TheSettingsOpenAsASubMenuOverTheMainScreen)
{
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown(); })) << PopupText();
    // The search includes inactive objects because the closed settings are hidden, not absent. The
    // same component is looked at again after the event, which shows that the existing screen is
    // opened.
    const auto settings = All<SettingsManager>(true);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_FALSE(settings.front()->GetGameObject().ActiveInHierarchy());
    Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType::SETTINGS});
    RunFor(1.0);
    EXPECT_TRUE(settings.front()->GetGameObject().ActiveInHierarchy());
}

// The maintenance check belongs to the server's road: the tutorial is played all the same.
TEST_F(StartUpTest, MaintenanceDoesNotStopTheTutorial)
{
    WriteSettings({{"maintenance_active", "1"}});
    Launch();
    // Waiting for either outcome ends the wait at once if an unwanted popup comes up, instead of
    // running into the time bound. The line below then decides which of the two it was.
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    EXPECT_TRUE(MainShown()) << PopupText();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(StartUpTest, ALaterLaunchRegistersTheManagerAndTheNextOneOnlySignsIn)
{
    TutorialDone();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    EXPECT_EQ(analytics->landmarks, ServerLandmarks());
    // The new account's push token also goes to the manager's profile, once; the line-up then asks
    // for the next opponent, once the main screen shows.
    ASSERT_TRUE(RunUntil([this] { return Sent().size() >= 5; }));
    // The order is part of the check: registration comes before the download, and `team_detail`
    // comes last.
    EXPECT_THAT(Sent(), ElementsAre("time_synchronization", "register", "initial", "manager_update", "team_detail"));
    const auto first = ApiRequests();
    EXPECT_EQ(first[1].method, "POST");
    EXPECT_EQ(first[1].Param("locale"), Core::preferences->Get(Preferences::PrefKey::USER_LANGUAGE));
    EXPECT_EQ(first[1].Param("team_name"), "Harbour Town");
    // Index 1 is `register` and index 2 is `initial` in the list just checked. Both must carry a
    // token that the fake sign-in service recognises as its own; index 0, the time
    // synchronization, is not looked at.
    for (const auto& request : {first[1], first[2]}) {
        const auto token = request.Header("Authorization-Token");
        ASSERT_TRUE(token) << *request.Param("req");
        EXPECT_TRUE(auth.VerifyIdToken(*token));
    }
    // This flag is why the next launch sends no `register`.
    EXPECT_EQ(Core::preferences->Get(Preferences::PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), "0");
    EXPECT_EQ(Core::preferences->Get(Preferences::PrefKey::IS_USER_LOGGED), "1");
    const auto firstStore = Core::GameData;

    Launch();
    // Right after Launch() the main scene of the previous run may still be the active one.
    // Launch() emptied the landmarks, so a landmark in the list proves that the new run has begun.
    ASSERT_TRUE(RunUntil([this] { return MainShown() && !analytics->landmarks.empty(); }));
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    EXPECT_EQ(analytics->landmarks, ServerLandmarks());
    // Five requests from the first launch and three from the second. The second adds neither
    // `register` nor `manager_update`.
    ASSERT_TRUE(RunUntil([this] { return Sent().size() >= 8; }));
    EXPECT_THAT(Sent(),
        ElementsAre("time_synchronization", "register", "initial", "manager_update", "team_detail",
            "time_synchronization", "initial", "team_detail"));
    EXPECT_NE(Core::GameData, firstStore);
    EXPECT_EQ(auth.AccountCount(), 1u);
}

// The stored flag still says signed in, but the session is gone: the player gets on with a new
// account (a session kept in a folder of the wrong mode is taken back instead).
TEST_F(StartUpTest, ALostSessionSignsInAfreshInsteadOfRetryingForEver)
{
    const auto stateFile = DataFolder() / "cloud_auth_remote.json";
    const auto refreshToken = CredentialsFolder() / platform::services::CloudAuth::RefreshTokenName("remote");
    struct Loss {
        const char* name;
        std::function<void()> lose;
        // True where the damage can be undone: then no new account and no new registration may
        // appear.
        bool sessionKept;
    };
    // The cases run one after another on the same installation, each starting from what the
    // previous recovery left. The first three destroy part of the session; the last two merely
    // change the mode of the folder, with the files still in it.
    const std::vector<Loss> losses{
        {"refresh token deleted", [&] { std::filesystem::remove(refreshToken); }, false},
        {"state file cut", [&] { std::filesystem::resize_file(stateFile, std::filesystem::file_size(stateFile) / 2); },
            false},
        {"state file deleted", [&] { std::filesystem::remove(stateFile); }, false},
        {"credentials folder opened to others",
            [&] { std::filesystem::permissions(CredentialsFolder(), std::filesystem::perms(0755)); }, true},
        {"credentials folder unreadable",
            [&] { std::filesystem::permissions(CredentialsFolder(), std::filesystem::perms::none); }, true},
    };
    TutorialDone();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        // Both files must exist before each loss. After a lost session this also shows that the
        // fresh sign-in has stored itself again.
        ASSERT_TRUE(std::filesystem::exists(stateFile));
        ASSERT_TRUE(std::filesystem::exists(refreshToken));
        // Counts are taken before the loss because they add up over the loop. The first launch
        // leaves one account; the three real losses make it 2, 3 and 4, and the two kept sessions
        // leave it at 4.
        const std::size_t accounts = auth.AccountCount();
        const auto sent = Sent();
        const auto registrations = std::count(sent.begin(), sent.end(), "register");
        loss.lose();

        testing::internal::CaptureStderr();
        Launch();
        // The last landmark of this run is awaited, since MainShown() alone could be answered by
        // the main scene of the previous turn.
        ASSERT_TRUE(RunUntil([this] {
            return Popup()
                || (MainShown() && !analytics->landmarks.empty()
                    && analytics->landmarks.back().landmark == Landmark::MAIN_SCENE_DISPLAYED);
        }));
        // Closes this turn's capture. GoogleTest allows a single stderr capture at a time, so the
        // next turn could not open one otherwise.
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(MainShown()) << PopupText();
        const auto now = Sent();
        EXPECT_EQ(auth.AccountCount(), accounts + (loss.sessionKept ? 0 : 1));
        EXPECT_EQ(std::count(now.begin(), now.end(), "register"), registrations + (loss.sessionKept ? 0 : 1));
        const std::string lost = "[Loading] The signed-in session could not be restored; signing in afresh";
        if (loss.sessionKept) {
            EXPECT_EQ(log.find(lost), std::string::npos);
        } else {
            EXPECT_TRUE(LoggedOutsideProduction(log, lost));
        }
        EXPECT_EQ(Core::preferences->Get(Preferences::PrefKey::IS_USER_LOGGED), "1");
    }
}

TEST_F(StartUpTest, MaintenanceStopsAtItsBarWithItsPopupAndOnlyLetsThePlayerLeave)
{
    WriteSettings({{"maintenance_active", "1"}});
    TutorialDone();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return bool(Popup()); }));
    EXPECT_EQ(PopupText(), Core::configuration->GetMaintenanceMessage());
    // Keeps the comparison above from passing on two empty texts.
    EXPECT_FALSE(PopupText().empty());
    // Five more seconds of frames give the start-up the chance to move on; bar, scenes and
    // requests must not have changed after them.
    RunFor(5.0);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_EQ(app.GetSceneManager().GetSceneByName(GameScenes::MAIN_SCENE), nullptr);
    // Not even the time synchronization has gone out, so the maintenance check comes before the
    // first request.
    EXPECT_THAT(Sent(), IsEmpty());
    // The popup's one way on is to quit, which is why the accept button must end in a quit
    // request.
    driver.TapOnceShown(*Popup()->acceptButton);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(StartUpTest, AForcedUpdateStopsTheStartUpBeforeTheSignIn)
{
    WriteSettings({{"force_version_update", "999.0.0"}});
    TutorialDone();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return bool(Popup()); }));
    EXPECT_EQ(PopupText(), "There is a newer version of the game available. Please update to continue");
    RunFor(3.0);
    EXPECT_FLOAT_EQ(Bar(), 0.6f);
    // The time synchronization precedes the version check, while registration and download come
    // after it. The account count below shows that the sign-in was not reached either.
    EXPECT_THAT(Sent(), ElementsAre("time_synchronization"));
    EXPECT_EQ(auth.AccountCount(), 0u);
}

TEST_F(StartUpTest, TheAnotherDeviceAnswerOffersTheTakeOverAndStartsAgain)
{
    TutorialDone();
    std::atomic<int> downloads = 0;
    // Only the first download is refused. Were the error given each time, the restart after the
    // take-over would end in the same popup.
    FirstDownloadAnswers(downloads, FakeResponse::ApiError(50, "another device"));
    Launch();
    ASSERT_TRUE(RunUntil([this] { return bool(Popup()); }));
    EXPECT_EQ(PopupText(), "You have another sesion opened in another device. Use this device instead?");
    EXPECT_FLOAT_EQ(Bar(), 0.9f);
    driver.TapOnceShown(*Popup()->acceptButton);
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    // The take-over is sent, and the start-up runs again from the loading scene.
    const auto sent = Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "set_device"), sent.end());
    // One download that was refused and one from the second start-up.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "initial"), 2);
}

TEST_F(StartUpTest, AServerThatStopsAnsweringEndsInTheRetryPopupAndTheRetryGoesOn)
{
    TutorialDone();
    std::atomic<int> downloads = 0;
    FirstDownloadAnswers(downloads, FakeResponse::Stall());
    Launch();
    ASSERT_TRUE(RunUntil([this] { return bool(Popup()); }));
    EXPECT_EQ(PopupText(), "There has been an error. Please, try again");
    EXPECT_FLOAT_EQ(Bar(), 0.9f);
    // Lets the held request end before the retry. The retry itself is the second download, which
    // the guard leaves to the fixture.
    server.ReleaseStalled();
    driver.TapOnceShown(*Popup()->acceptButton);
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    EXPECT_TRUE(MainShown()) << PopupText();
    // The stalled download and the one asked for by the player; a third would mean that the client
    // repeats requests by itself.
    EXPECT_EQ(downloads, 2);
}

// The checker outlives the loading scene: the reloaded start-up waits for a check of its own.
std::vector<Ref<PopupBehaviour>> ShownPopups(platform::engine::Application& app);

TEST_F(StartUpTest, AReloadAfterAnOfflineResumeWaitsForTheConnection)
{
    TutorialDone();
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    // The arrival popups are closed first: this test is about the connection.
    for (int turn = 0; turn < 8; ++turn) {
        // A second per turn lets a popup finish opening or the next one arrive. Eight turns bound
        // the loop in case popups never stop coming.
        RunFor(1.0);
        const auto shown = ShownPopups(app);
        if (shown.empty()) break;
        driver.Tap(*shown.front(), PopupTemplates::CLOSE);
    }
    // Taken after the arrival popups are closed, so that whatever they sent is not counted against
    // the offline phase.
    const std::size_t sentBefore = Sent().size();

    platform::device::Reachability::SetOverride(false);
    // Going to the background and back makes the client check its connection, which now finds the
    // device offline.
    app.SetPaused(true);
    app.SetPaused(false);
    ASSERT_TRUE(RunUntil([this] { return bool(Popup()); }));
    const std::string offline = "Cannot connect to the server. Please check your connectivity and try again later";
    EXPECT_EQ(PopupText(), offline);
    driver.TapOnceShown(*Popup()->cancelButton);
    // Bar() is -1 in the main scene, so reaching 0.5 proves that cancelling has brought the
    // loading scene back. The popup must then be that of the reloaded start-up.
    ASSERT_TRUE(RunUntil([this] { return Bar() >= 0.5f && Popup(); }));
    RunFor(3.0);
    // The bar waits at the connection step for as long as the device is offline, and no request is
    // sent meanwhile.
    EXPECT_FLOAT_EQ(Bar(), 0.5f);
    EXPECT_EQ(PopupText(), offline);
    EXPECT_EQ(Sent().size(), sentBefore);

    platform::device::Reachability::SetOverride(true);
    driver.TapOnceShown(*Popup()->acceptButton);
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    const auto sent = Sent();
    // Compares the tail of the list, from the first request after the offline phase. It is that of
    // a signed-in launch: no `register` and no `manager_update`.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + std::ptrdiff_t(sentBefore), sent.end()),
        (std::vector<std::string>{"time_synchronization", "initial", "team_detail"}));
}

TEST_F(StartUpTest, AReloadDuringAStateStartsOverFromAnEmptyStore)
{
    TutorialDone();
    std::atomic<int> downloads = 0;
    FirstDownloadAnswers(downloads, FakeResponse::Stall());
    Launch();
    // The second launch must fall into a running state, so the test waits until the server has
    // received the first download and is holding its answer.
    ASSERT_TRUE(RunUntil([&downloads] { return downloads == 1; }));
    const auto stalledStore = Core::GameData;
    Launch();
    // About six frames: enough for the new start-up to create its store, while the answer to the
    // first download is still being held.
    RunFor(0.1);
    EXPECT_NE(Core::GameData, stalledStore);
    // An empty team shows that nothing was carried over from the abandoned run.
    EXPECT_FALSE(Core::GameData->Team);
    // Released while the second start-up is under way, so a late end of the first download meets
    // the new store.
    server.ReleaseStalled();
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    // The second Launch() emptied the list, so its first and last entries belong to the run that
    // counts.
    EXPECT_EQ(analytics->landmarks.front().landmark, Landmark::START);
    EXPECT_EQ(analytics->landmarks.back().landmark, Landmark::MAIN_SCENE_DISPLAYED);
    // Neither of the two loading scenes may be left behind.
    EXPECT_EQ(All<LoadingSliderController>().size(), 0u);
}

// What the screen showed when a start-up picture was asked for.
struct Shot {
    std::string name;
    // The fields filled from a LoadingController keep these defaults when none is loaded, as is
    // the case for the picture of the main screen.
    bool loadingShown = false;
    bool languageShown = false;
    // The progress as drawn, unlike Bar(), which reads the target.
    float bar = 0.0f;
    bool mainLoading = false;
    bool mainShown = false;
};

class StartupScreenshotsTest : public StartUpTest {
protected:
    // Pictures that are "written" at once, or fail with `failure`.
    std::unique_ptr<StartupScreenshots> Watch(double timeLimit, std::string failure = "")
    {
        // The writer saves nothing: it notes the screen at the moment of the request and calls
        // `done` before returning. `failure` is copied into it, so it stays valid after Watch()
        // has returned.
        auto screenshots = std::make_unique<StartupScreenshots>(
            app, DataFolder() / "shots",
            [this, failure](std::string path, StartupScreenshots::Written done) {
                Shot shot;
                shot.name = std::filesystem::path(path).filename().string();
                for (const auto& controller : All<LoadingController>()) {
                    shot.loadingShown = true;
                    shot.languageShown = controller->tipsObject && controller->tipsObject->ActiveInHierarchy();
                    shot.bar = controller->loadingSliderController->ShownProgress();
                    // A non-null operation means that loading of the main scene has been started,
                    // not that it is finished.
                    shot.mainLoading = controller->mainSceneAsyncOperation != nullptr;
                }
                shot.mainShown = MainShown();
                shots.push_back(shot);
                done(failure.empty() ? platform::Result<>() : platform::Result<>::Fail(failure));
            },
            timeLimit);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function has one to return.
        EXPECT_TRUE(screenshots->Prepare());
        return screenshots;
    }

    // Separate from RunUntil() because the length of a frame is what these tests vary.
    bool RunUntilFinished(const StartupScreenshots& screenshots, float frameSeconds)
    {
        return testsupport::PumpFramesUntil(
            app, [&] { return screenshots.Finished(); }, std::numeric_limits<int>::max(), std::chrono::seconds(60),
            frameSeconds);
    }

    // In the order the pictures were asked for, including one whose write then fails.
    std::vector<Shot> shots;
};

// A slow machine draws few frames: the pictures follow what is on screen, not a frame count.
TEST_F(StartupScreenshotsTest, ThePicturesAreTakenOnWhatTheScreenShowsHoweverLongTheFrames)
{
    // The second pace is thirty times coarser. A picture tied to a number of frames would be taken
    // at quite different moments in the two turns.
    for (const float frameSeconds : {1.0f / 60.0f, 0.5f}) {
        SCOPED_TRACE(frameSeconds);
        shots.clear();
        // The watcher has to be in place before the launch so that it sees the loading scene from
        // its start. Each turn gets its own.
        const auto screenshots = Watch(StartupScreenshots::TIME_LIMIT_SECONDS);
        Launch();
        ASSERT_TRUE(RunUntilFinished(*screenshots, frameSeconds));
        EXPECT_TRUE(screenshots->Outcome()) << screenshots->Outcome().GetError().message;
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(shots[0].name, "loading.png");
        EXPECT_TRUE(shots[0].loadingShown);
        EXPECT_TRUE(shots[0].languageShown);
        // Either condition will do: with frames of half a second the main scene may start loading
        // before a frame shows the bar at the mark. The 1e-4 allows for float rounding.
        EXPECT_TRUE(shots[0].bar >= StartupScreenshots::LOADING_PICTURE_PROGRESS - 1e-4f || shots[0].mainLoading)
            << shots[0].bar;
        EXPECT_EQ(shots[1].name, "main.png");
        EXPECT_TRUE(shots[1].mainShown);
        EXPECT_TRUE(app.QuitRequested());
    }
}

TEST_F(StartupScreenshotsTest, AStartUpThatStopsShortEndsInAnErrorAfterTheBound)
{
    WriteSettings({{"maintenance_active", "1"}});
    TutorialDone();
    // The time limit is game time: at 0.5 s a frame, 30 s are about 60 frames, so the test does
    // not really wait that long.
    const auto screenshots = Watch(30.0);
    Launch();
    ASSERT_TRUE(RunUntilFinished(*screenshots, 0.5f));
    EXPECT_GE(app.GetTime().RealtimeSinceStartup(), 30.0);
    EXPECT_TRUE(Popup()) << "the maintenance popup is up";
    const auto outcome = screenshots->Outcome();
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.GetError().message, "the start-up did not reach the main screen within 30 s");
    // The loading picture was taken before the start-up stopped; the main one was never asked for.
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].name, "loading.png");
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(StartupScreenshotsTest, APictureThatIsNotWrittenEndsTheRunAtOnce)
{
    const auto screenshots = Watch(StartupScreenshots::TIME_LIMIT_SECONDS, "disk full");
    Launch();
    ASSERT_TRUE(RunUntilFinished(*screenshots, 1.0f / 60.0f));
    const auto outcome = screenshots->Outcome();
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.GetError().message.find("loading.png was not written: disk full"), std::string::npos)
        << outcome.GetError().message;
    // The failed write of the first picture ends the run, so the second is not asked for and the
    // main scene is not awaited.
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(MainShown());
}

// Off-screen pictures of the two screens of a first launch, kept for a person to look at.
TEST_F(StartUpTest, TheLoadingAndMainScreensAreDrawn)
{
    Launch();
    // In the tutorial run the target reaches 0.9 once the data is loaded, which is before the main
    // scene takes over.
    ASSERT_TRUE(RunUntil([this] { return Bar() >= 0.9f; }));
    // The drawn bar is separate from its target, so it gets half a second to catch up before the
    // picture is taken.
    RunFor(0.5);
    {
        const auto loading = testsupport::ScreenShot::Take(driver, "loading_scene.png");
        // The loading screen's pitch covers the main frame, loaded behind it, until it fades out.
        EXPECT_GT(loading.ShareNear("Loading Canvas/Background", Palette::PITCH, 0), 0.5f);
        EXPECT_TRUE(loading.Uncovered("Loading Canvas/Bar"));
        // A bar that was too short would let the pitch behind it show; less than 5 % of its area
        // may have that colour.
        EXPECT_LT(loading.ShareNear("Loading Canvas/Bar", Palette::PITCH, 0), 0.05f) << "drawn across its width";
    }
    ASSERT_TRUE(RunUntil([this] { return MainShown(); }));
    const auto main = testsupport::ScreenShot::Take(driver, "main_scene.png");
    // Once the main scene shows, no trace of the fading loading screen may remain over the main
    // frame.
    EXPECT_EQ(main.CountNear(MainFrameTemplates::MAIN_FRAME, Palette::PITCH, 0), 0);
}

// The popups on screen in every loaded scene, oldest first; one on its way out does not count.
std::vector<Ref<PopupBehaviour>> ShownPopups(platform::engine::Application& app)
{
    std::vector<Ref<PopupBehaviour>> shown;
    auto& scenes = app.GetSceneManager();
    for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
        for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) {
            // Looks at root objects alone, so a PopupBehaviour deeper in a hierarchy is not found.
            const auto popup = root->GetComponent<PopupBehaviour>();
            if (popup && !popup->IsDismissing() && root->ActiveInHierarchy()) shown.push_back(popup);
        }
    }
    return shown;
}

// Info popups share one controller, so they are told apart by their type, such as
// "LEAGUE_LEVE_UP". Other popups go by the name of their object, such as "DailyRewardsPopup".
std::string PopupName(const PopupBehaviour& popup)
{
    const auto info = popup.GetComponent<InfoPopupController>();
    return info ? std::string(InfoPopupController::InfoTypeName(info->infoType)) : popup.GetGameObject().Name();
}

std::vector<std::string> StartUpTest::ArrivalPopupsInTurn()
{
    std::vector<std::string> seen;
    // Eight turns bound the loop should the popups keep coming back.
    for (int turn = 0; turn < 8; ++turn) {
        if (!RunUntil([this] { return !ShownPopups(app).empty(); })) break;
        // Gives the popup time to open, and a second one time to appear beside it if the queue
        // failed to hold it back.
        RunFor(1.0);
        const auto shown = ShownPopups(app);
        if (shown.empty()) break;
        EXPECT_EQ(shown.size(), 1u) << "one popup at a time";
        seen.push_back(PopupName(*shown.front()));
        driver.Tap(*shown.front(), PopupTemplates::CLOSE);
        RunFor(1.0);
        // The next popup gets up to two seconds after the closing tap. Ending here when none has
        // come spares the wait at the top of the loop, which would run to its real-time bound.
        if (ShownPopups(app).empty()) RunFor(1.0);
        if (ShownPopups(app).empty()) break;
    }
    return seen;
}

// The popups of arrival on a start-up after the tutorial, each closed by its button in turn, and
// a reload in the middle of them: what was shown is not shown again.
TEST_F(StartUpTest, TheArrivalPopupsShowOneAfterAnotherAndAReloadShowsNoneTwice)
{
    TutorialDone();
    // Replaces the 1 that TutorialDone() has just stored, so it has to come after that call.
    Core::preferences->SetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES, 3);
    Launch();
    // Popup() sees confirmation popups alone, so the arrival popups this test is about do not end
    // the wait early.
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();

    // The name PopupName() gives, paired with the part that goes into the picture's file name.
    const std::vector<std::pair<std::string, std::string>> expected{{"DailyRewardsPopup", "daily_rewards"},
        {"LEAGUE_LEVE_UP", "level_up_notice"}, {"SpecialOfferPopup", "special_offer"},
        {"SpecialPlayerOfferPopup", "special_player_offer"}, {"UserLoginPopup", "login_suggestion"}};
    std::vector<std::string> seen;
    for (std::size_t turn = 0; turn < expected.size(); ++turn) {
        ASSERT_TRUE(RunUntil([this] { return !ShownPopups(app).empty(); })) << "turn " << turn;
        RunFor(1.0);
        const auto shown = ShownPopups(app);
        ASSERT_EQ(shown.size(), 1u) << "one popup at a time, turn " << turn;
        seen.push_back(PopupName(*shown.front()));
        ASSERT_EQ(seen.back(), expected[turn].first);
        // For turn 0 the file is "startup_queue_1_daily_rewards.png".
        const auto shot = testsupport::ScreenShot::Take(
            driver, "startup_queue_" + std::to_string(turn + 1) + "_" + expected[turn].second + ".png");
        EXPECT_TRUE(shot.InsideScreen(shown.front()->GetGameObject().Name() + "/" + PopupTemplates::WINDOW));
        // Index 2 is the special offer. It is left open, so the relaunch happens with a popup on
        // screen and three names seen.
        if (turn == 2) break;
        driver.Tap(*shown.front(), PopupTemplates::CLOSE);
    }

    // With the special offer on screen the client starts over: the day's rewards, the notice and
    // the suggestion were had; the offers are offered again.
    Launch();
    // The old main scene may still be showing just after the relaunch; a new landmark tells the
    // runs apart.
    ASSERT_TRUE(RunUntil([this] { return MainShown() && !analytics->landmarks.empty(); }));
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    EXPECT_THAT(ArrivalPopupsInTurn(), ElementsAre("SpecialOfferPopup", "SpecialPlayerOfferPopup"));
}

// The connection drops as the main screen comes up after the loading: the arrival popups wait
// behind the connection error and, once the player has retried, come one at a time.
TEST_F(StartUpTest, TheArrivalPopupsWaitBehindAConnectionErrorAndComeOnceTheRetryClosesIt)
{
    TutorialDone();
    Core::preferences->SetInt(Preferences::PrefKey::GAME_LAUNCH_TIMES, 3);
    Launch();
    ASSERT_TRUE(RunUntil([this] { return MainShown() || Popup(); }));
    ASSERT_TRUE(MainShown()) << PopupText();
    platform::device::Reachability::SetOverride(false);
    app.SetPaused(true);
    app.SetPaused(false);
    // No frame is run in between: the resume itself must bring up the connection error, ahead of
    // any arrival popup.
    ASSERT_TRUE(bool(Popup()));
    // Time in which an arrival popup would show if the error did not hold it back.
    RunFor(2.0);
    std::vector<std::string> waiting;
    for (const auto& popup : ShownPopups(app)) waiting.push_back(PopupName(*popup));
    // Exactly one popup, of exactly this kind: an arrival popup above or below the error would add
    // a second name.
    ASSERT_THAT(waiting, ElementsAre(PopupTemplates::CONFIRMATION_POPUP));
    EXPECT_EQ(PopupText(), "Cannot connect to the server. Please check your connectivity and try again later");
    const auto shot = testsupport::ScreenShot::Take(driver, "startup_queue_behind_connection_error.png");
    EXPECT_TRUE(shot.Uncovered(PopupTemplates::CONFIRMATION_POPUP + std::string("/") + PopupTemplates::ACCEPT));

    platform::device::Reachability::SetOverride(true);
    driver.TapOnceShown(*Popup()->acceptButton);
    // The check's own blocker is a popup too: the queue waits for it as well.
    ASSERT_TRUE(RunUntil([] { return Core::connectivityManager && Core::connectivityManager->HasConnectivity; }));
    // The full queue in its usual order: waiting behind the error has neither dropped nor
    // reordered a popup.
    EXPECT_THAT(ArrivalPopupsInTurn(),
        ElementsAre(
            "DailyRewardsPopup", "LEAGUE_LEVE_UP", "SpecialOfferPopup", "SpecialPlayerOfferPopup", "UserLoginPopup"));
    // Its place in the list is left open; it just has to have been sent.
    EXPECT_THAT(Sent(), testing::Contains("check_session"));
}

} // namespace
