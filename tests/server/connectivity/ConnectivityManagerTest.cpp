/*
 * Drives ConnectivityManager through pauses, resumes and direct calls, with a fake server, an
 * overridden reachability and a settable clock. A resume on a main screen leads either to a
 * session check followed by a clock request, or, after too long away, to a reload of the loading
 * scene; a failure leads to a popup. The helpers observe these outcomes: `loads` gathers scene
 * loads, `seen` marks how far the server's requests were read, and `resumes` counts the resume
 * events. A test usually sets the age of the last synchronisation first, then resumes, settles and
 * compares.
 */
#include "../api/ApiTestFixture.h"
#include "platform/gui/EventSystem.h"
#include "support/PopupProbe.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/services/LocalNotificationScheduler.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayerServerSynchronization.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/ScreenDriver.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using namespace std::chrono_literals;

namespace {

constexpr const char* LOADING_SCENE = "Loading Scene";
constexpr const char* MAIN_SCENE = "Main Scene";

// Counts the resume events published to the rest of the game, which separates a resume the checker
// acted on from one it swallowed.
struct ResumeListener {
    void OnResumed(const EventSystems::OnApplicationResumed&) { ++heard; }
    int heard = 0;
};

// A checker kept across two scenes that each hold their popup manager, as the game's scenes do;
// the app is in the background (the first notification, which is ignored, already seen).
class ConnectivityManagerTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Without retries a single failed answer is final, so the failure reaches the checker at
        // once and the request lists hold no repeats.
        executor->maxAllowedRetries = 0;
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        for (const char* name : {LOADING_SCENE, MAIN_SCENE}) {
            // The builder runs on each load of the scene, so a load brings a new popup manager and
            // event system, and `loads` records it by name.
            app.GetSceneManager().RegisterScene(name, [this, name](platform::engine::Scene& scene) {
                scene.CreateRoot("Popups").AddComponent<PopupManager>();
                scene.CreateRoot("EventSystem").AddComponent<platform::gui::EventSystem>();
                loads.push_back(name);
            });
        }
        manager = &platform::engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
        ASSERT_EQ(Core::connectivityManager.Get(), manager);
        Keep(Core::events->Subscribe(EventSystems::Callback<&ResumeListener::OnResumed>(&resumes)));
        // The order counts: the checker has to exist before this pause, because the pause is the
        // first notification it ignores. Without it, the first resume of a test would be
        // swallowed.
        Enter(MAIN_SCENE);
        app.SetPaused(true);
    }

    // Puts a scene in place as a starting point. `loads` is cleared at the end, so what it holds
    // afterwards was caused by the step under test.
    void Enter(const char* scene)
    {
        ASSERT_TRUE(app.GetSceneManager().LoadScene(scene));
        app.RunFrame(0.0f);
        ASSERT_EQ(ActiveScene(), scene);
        loads.clear();
    }

    std::string ActiveScene()
    {
        const platform::engine::Scene* active = app.GetSceneManager().GetActiveScene();
        return active != nullptr ? active->Name() : std::string();
    }

    // Back from the background, through the engine's notification.
    void ComeBack()
    {
        // A test may call this twice in a row; pausing a running app first makes the second call a
        // real return as well.
        if (!app.IsPaused()) {
            app.SetPaused(true);
        }
        app.SetPaused(false);
    }

    // The "req" of every request the server saw since the last call.
    std::vector<std::string> NewRequests()
    {
        // `seen` is an index into the server's full list and moves to its end on each call. Tests
        // also call this and drop the result, just to discard earlier requests. One without "req"
        // is listed as an empty string.
        const std::vector<RecordedRequest> all = server.Requests();
        std::vector<std::string> names;
        for (std::size_t at = seen; at < all.size(); ++at) {
            names.push_back(all[at].Param("req").value_or(""));
        }
        seen = all.size();
        return names;
    }

    // Until a check has an outcome: connectivity, a popup or a scene load.
    void Settle()
    {
        // One of the three is enough, even if it was there before: a popup left open or
        // connectivity still true ends the wait at once. Where that is the case, a test has to
        // wait for its own condition.
        EXPECT_TRUE(PumpUntil([this] { return manager->HasConnectivity || !Popups().empty() || !loads.empty(); }));
        app.RunFrame(0.0f);
    }

    // The answer is read after the checker heard of its success.
    bool ClockSynchronised()
    {
        // Zero stands for "not yet set", so a test that relies on this needs a difference of zero
        // beforehand and an answer whose two clocks differ.
        return PumpUntil([] { return DateUtils::serverDiff != DateUtils::TimeSpan{0}; });
    }

    // A few frames where nothing is to happen; what was sent all the same shows in the next step's
    // requests.
    void Idle()
    {
        PumpUntil([] { return false; }, 20);
    }

    std::vector<platform::engine::Ref<ConfirmationPopupController>> Popups()
    {
        return testsupport::ShownConfirmationPopups(app);
    }

    // The labels of the popup's buttons that show.
    static std::vector<std::string> Buttons(const ConfirmationPopupController& popup)
    {
        std::vector<std::string> labels;
        // The accept button comes first, so the expected lists are in the order accept, cancel. A
        // missing or inactive button is left out.
        for (const auto& [button, label] : {std::pair{popup.acceptButton, popup.acceptButtonText},
                 std::pair{popup.cancelButton, popup.cancelButtonText}}) {
            if (button && button->GetGameObject().ActiveSelf()) {
                labels.push_back(label->Text());
            }
        }
        return labels;
    }

    // Taps the button once its popup has appeared.
    void Press(const platform::engine::Ref<platform::gui::Button>& button) { driver.TapOnceShown(*button); }

    testsupport::ScreenDriver driver{app};

    bool BlockerShown() const
    {
        // A blocker already on its way out counts as gone, so a test need not wait for its
        // dismissal to finish.
        const auto& blocker = Core::popupManager->instantiatedLoadingBlocker;
        return blocker && !blocker->IsDismissing();
    }

    // Turns the clock back, lets the manager store that moment itself, and restores the clock.
    // With a clock at 12:00 and 119 minutes, 10:01 is stored. Going through the manager keeps the
    // stored format its own concern.
    void SynchronisedAgo(std::chrono::minutes away)
    {
        const DateTime now = localNow;
        localNow = now - away;
        manager->SetLastSynchTimeNow();
        localNow = now;
    }

    ConnectivityManager* manager = nullptr;
    ResumeListener resumes;
    std::vector<std::string> loads;
    std::size_t seen = 0;
};

TEST_F(ConnectivityManagerTest, AResumeChecksOrReloadsByTheTimeAway)
{
    // An empty `away` means that no synchronisation is on record; a null `synchTime` leaves the
    // configured limit alone.
    struct Case {
        const char* name;
        std::optional<std::chrono::minutes> away;
        const char* synchTime;
        bool reloads;
    };
    // The limit itself still counts as in time: 120 minutes of 120 checks, 121 reloads. The last
    // two rows show that the configured value decides, not the default: 31 exceeds 30 and reloads,
    // 121 is below 180 and does not. They come last because the loop does not undo what Configure
    // sets.
    const std::vector<Case> cases{
        {"1:59 of the default 2:00", 119min, nullptr, false},
        {"exactly the default", 120min, nullptr, false},
        {"2:01 of the default", 121min, nullptr, true},
        {"never synchronised", std::nullopt, nullptr, true},
        {"0:31 of a configured 0:30", 31min, "0:30:00", true},
        {"2:01 of a configured 3:00", 121min, "3:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.synchTime) {
            Configure({{"synchorization_time", c.synchTime}});
        }
        // A case that reloaded leaves the loading scene active, where a resume does nothing, so
        // the main scene is entered anew.
        Enter(MAIN_SCENE);
        if (c.away) {
            SynchronisedAgo(*c.away);
        } else {
            Core::preferences->Set(Preferences::PrefKey::LAST_SYNCH_TIME, "");
        }
        // Back to zero, or the clock answer of an earlier case would satisfy ClockSynchronised in
        // this one.
        DateUtils::serverDiff = DateUtils::TimeSpan{0};
        resumes.heard = 0;
        NewRequests();

        ComeBack();
        Settle();
        EXPECT_EQ(resumes.heard, 1);
        // The reload replaces the check: no request goes out and connectivity stays false,
        // although the resume event was published in both branches.
        if (c.reloads) {
            EXPECT_THAT(loads, ElementsAre(LOADING_SCENE));
            EXPECT_EQ(ActiveScene(), LOADING_SCENE);
            EXPECT_THAT(NewRequests(), IsEmpty());
            EXPECT_FALSE(manager->HasConnectivity);
        } else {
            EXPECT_THAT(loads, IsEmpty());
            EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
            EXPECT_TRUE(manager->HasConnectivity);
            EXPECT_FALSE(manager->CheckingConnectivity);
            EXPECT_TRUE(ClockSynchronised());
            EXPECT_FALSE(BlockerShown());
        }
        EXPECT_THAT(Popups(), IsEmpty());
    }
}

TEST_F(ConnectivityManagerTest, TheSessionCheckCarriesTheTokenAndHoldsTheBlockerUntilTheClockAnswers)
{
    SynchronisedAgo(10min);
    // The clock's answer is held back, which freezes the check half-way so that the blocker and
    // the flags can be looked at.
    server.Answer("time_synchronization",
        FakeResponse::Stall(FakeResponse::Json(
            R"({"client_local_time":"2024-01-02 09:00:00","server_local_time":"2024-01-02 11:00:00"})")));
    ComeBack();
    ASSERT_TRUE(PumpUntil([this] { return manager->CheckingConnectivity; }));
    // The clock request follows a session check that succeeded, so two requests mean the first one
    // has been answered. The session check carries the token, the clock request has none.
    ASSERT_TRUE(server.WaitForRequests(2));
    const std::vector<RecordedRequest> sent = server.Requests();
    EXPECT_EQ(sent[0].Header("Authorization-Token"), "token-1");
    EXPECT_EQ(sent[1].Header("Authorization-Token"), std::nullopt);
    EXPECT_TRUE(BlockerShown());
    EXPECT_FALSE(manager->HasConnectivity);

    server.ReleaseStalled();
    ASSERT_TRUE(PumpUntil([this] { return manager->HasConnectivity; }));
    EXPECT_FALSE(manager->CheckingConnectivity);
    EXPECT_FALSE(BlockerShown());
}

// The executor offers the take-over itself; the checker hears nothing and the next check starts anew.
TEST_F(ConnectivityManagerTest, AnotherDeviceOnTheSessionCheckLeavesItToTheTakeOverPopup)
{
    SynchronisedAgo(10min);
    int sessionChecks = 0;
    // Error 50 for the first session check, success from the second on, so the same server serves
    // both halves of the test.
    server.Answer("check_session", [&sessionChecks](const RecordedRequest&) {
        return ++sessionChecks == 1 ? FakeResponse::ApiError(50, "other device") : FakeResponse::Json("{}");
    });
    ComeBack();
    Settle();
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->confirmationMessageText->Text(),
        "You have another sesion opened in another device. Use this device instead?");
    EXPECT_FALSE(BlockerShown());
    EXPECT_FALSE(manager->HasConnectivity);
    EXPECT_THAT(NewRequests(), ElementsAre("check_session"));

    // Left unanswered, the take-over popup stays up; the next resume checks again.
    ComeBack();
    // Settle would return at once here, since the take-over popup is still up; the wait is
    // therefore for connectivity itself.
    EXPECT_TRUE(PumpUntil([this] { return manager->HasConnectivity; }));
    EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
}

TEST_F(ConnectivityManagerTest, InsideTheLoadingSceneTheClockIsAlwaysSynchronised)
{
    Enter(LOADING_SCENE);
    Core::preferences->Set(Preferences::PrefKey::LAST_SYNCH_TIME, "");

    // The start-up's own check, however old the last synchronisation.
    manager->DoConnectivityCheck(false);
    Settle();
    EXPECT_THAT(NewRequests(), ElementsAre("time_synchronization"));
    EXPECT_TRUE(manager->HasConnectivity);
    EXPECT_THAT(loads, IsEmpty());
    EXPECT_TRUE(ClockSynchronised());

    // A resume there leaves the start-up alone.
    ComeBack();
    Idle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    EXPECT_THAT(loads, IsEmpty());
    EXPECT_EQ(resumes.heard, 0);

    // The main scenes come up: now is the last synchronisation.
    manager->SetLastSynchTimeNow();
    Enter(MAIN_SCENE);
    // Thirty minutes is well within the default two hours, so the stored moment leads to a check
    // and not to a reload.
    localNow = localNow.load() + 30min;
    ComeBack();
    Settle();
    EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
    EXPECT_THAT(loads, IsEmpty());
}

TEST_F(ConnectivityManagerTest, TheFirstNotificationAfterCreationChangesNothing)
{
    // The first notification is ignored whichever kind it is, so both are tried.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "a pause first" : "a resume first");
        // The frame lets the old checker go before the new one is created, and the assertion below
        // confirms that the new one has taken its place in Core.
        platform::engine::Object::Destroy(Core::connectivityManager->GetGameObject());
        app.RunFrame(0.0f);
        manager = &platform::engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
        ASSERT_EQ(Core::connectivityManager.Get(), manager);
        SynchronisedAgo(10min);
        resumes.heard = 0;
        NewRequests();

        // Called on the manager directly: the app's own pause state would not allow a resume as
        // the first notification and another resume right after it.
        manager->OnPauseChanged(first);
        Idle();
        EXPECT_THAT(NewRequests(), IsEmpty());
        EXPECT_EQ(resumes.heard, 0);

        manager->OnPauseChanged(false);
        Settle();
        EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
        EXPECT_EQ(resumes.heard, 1);
    }
}

TEST_F(ConnectivityManagerTest, APauseSendsThePendingLineUpEdits)
{
    Core::GameData->Team = std::make_shared<TeamModel>();
    auto player = std::make_shared<PlayerModel>();
    player->Id = "p1";
    Core::GameData->Team->Players.push_back(player);
    auto& lineUp = platform::engine::GameObject::Create("Squad")->AddComponent<PlayerServerSynchronization>();
    lineUp.AddPlayerToCollectionToBeSynchronized(player);
    NewRequests();

    // The set-up left the app paused, so it has to come back before it can be paused again. The
    // pause must start the synchronisation within the call, as the next check runs without a frame
    // in between.
    app.SetPaused(false);
    app.SetPaused(true);
    EXPECT_TRUE(lineUp.IsSynchronizing());
    // The answer waits for the return from the background; the batch has gone out.
    EXPECT_TRUE(PumpUntil([this] {
        // The whole list is searched, since the short return may have sent requests of its own.
        const auto all = server.Requests();
        return std::any_of(all.begin(), all.end(), [](const auto& r) { return r.Param("req") == "player_update"; });
    }));
}

TEST_F(ConnectivityManagerTest, WhileTheTutorialIsPendingNothingRunsAndTheFirstNotificationWaits)
{
    // The checker from the set-up has already used up its first notification; this test needs one
    // that has not.
    platform::engine::Object::Destroy(Core::connectivityManager->GetGameObject());
    app.RunFrame(0.0f);
    manager = &platform::engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
    SynchronisedAgo(10min);
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
    // Offline, a check that ran in spite of the tutorial would raise the retry popup, so the empty
    // popup list below proves more than the missing requests alone.
    platform::device::Reachability::SetOverride(false);

    manager->OnPauseChanged(true);
    manager->OnPauseChanged(false);
    manager->DoConnectivityCheck(true);
    Idle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    EXPECT_THAT(Popups(), IsEmpty());
    EXPECT_EQ(resumes.heard, 0);

    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    platform::device::Reachability::SetOverride(true);
    // The two notifications during the tutorial did not count, so this one is the first and is
    // ignored; the next one checks.
    manager->OnPauseChanged(false);
    Idle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    manager->OnPauseChanged(false);
    Settle();
    EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
}

TEST_F(ConnectivityManagerTest, AResumeAfterARewardedVideoChecksNothingOnce)
{
    SynchronisedAgo(10min);
    // The flag covers one resume, which clears it; it has to be set again for the second video
    // below.
    manager->AppPausedDueToVideoAd = true;
    ComeBack();
    Idle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    EXPECT_EQ(resumes.heard, 0);
    EXPECT_FALSE(manager->AppPausedDueToVideoAd);

    // Long enough away to reload, yet the video's resume does not.
    manager->AppPausedDueToVideoAd = true;
    localNow = localNow.load() + 5h;
    ComeBack();
    Idle();
    EXPECT_THAT(loads, IsEmpty());

    // The video's resume left the stored synchronisation time as it was, so this ordinary resume
    // still finds more than five hours and reloads.
    ComeBack();
    Settle();
    EXPECT_THAT(loads, ElementsAre(LOADING_SCENE));
    EXPECT_THAT(NewRequests(), IsEmpty());
    EXPECT_EQ(resumes.heard, 1);
}

TEST_F(ConnectivityManagerTest, EveryResumeCancelsTheLocalNotificationsAVideosToo)
{
    SynchronisedAgo(10min);
    const auto scheduler = platform::services::LocalNotificationScheduler::ForDataFolder();
    ASSERT_TRUE(scheduler->Channel());
    platform::services::LocalNotification reminder;
    reminder.id = 101;
    reminder.channelId = scheduler->Channel()->id;
    reminder.title = "Kick-off soon";
    // An hour ahead, so the reminder is still pending when the app returns; if it disappears, it
    // was cancelled and not delivered.
    reminder.fireTime = localNow.load() + 1h;
    ASSERT_TRUE(scheduler->Send(reminder));

    // A video's resume skips the check and the resume event, but the cancelling must not be
    // skipped with them.
    manager->AppPausedDueToVideoAd = true;
    ComeBack();
    Idle();
    EXPECT_THAT(scheduler->Pending(), IsEmpty());
}

TEST_F(ConnectivityManagerTest, OfflineTheRetryPopupOffersRetryAndQuit)
{
    SynchronisedAgo(10min);
    platform::device::Reachability::SetOverride(false);
    ComeBack();
    Settle();
    EXPECT_THAT(NewRequests(), IsEmpty());
    ASSERT_EQ(Popups().size(), 1u);
    auto popup = Popups().front();
    EXPECT_EQ(popup->confirmationMessageText->Text(),
        "Cannot connect to the server. Please check your connectivity and try again later");
    EXPECT_THAT(Buttons(*popup), ElementsAre("Retry", "Quit"));
    EXPECT_FALSE(popup->popupBehaviour->cancelable);

    // Retry while still offline asks again; online it runs the check it was asked for.
    Press(popup->acceptButton);
    // The tap closes the popup and its retry, still offline, opens another, so the count is one
    // again. The later tap therefore fetches the popup anew instead of using `popup`.
    app.RunFrame(0.0f);
    ASSERT_EQ(Popups().size(), 1u);
    platform::device::Reachability::SetOverride(true);
    Press(Popups().front()->acceptButton);
    Settle();
    EXPECT_THAT(NewRequests(), ElementsAre("check_session", "time_synchronization"));
    EXPECT_TRUE(manager->HasConnectivity);

    // Quit on a main screen runs the start-up again; in the loading scene it leaves the app.
    // Offline, the earlier success no longer counts.
    platform::device::Reachability::SetOverride(false);
    ComeBack();
    Settle();
    EXPECT_FALSE(manager->HasConnectivity);
    ASSERT_EQ(Popups().size(), 1u);
    Press(Popups().front()->cancelButton);
    Settle();
    EXPECT_THAT(loads, ElementsAre(LOADING_SCENE));
    EXPECT_FALSE(app.QuitRequested());

    loads.clear();
    manager->DoConnectivityCheck(false);
    // No waiting: offline the popup is up when the call returns. The reload above has left the
    // loading scene active, which is why Quit now ends the app.
    ASSERT_EQ(Popups().size(), 1u);
    Press(Popups().front()->cancelButton);
    Idle();
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_THAT(loads, IsEmpty());
}

// A failed request is retried as the check that sent it: a resume keeps its session check, the
// start-up's own check never gains one.
TEST_F(ConnectivityManagerTest, AFailedCheckIsRetriedTheWayItWasAsked)
{
    struct Case {
        const char* name;
        const char* failing;
        // Handed to DoConnectivityCheck, where true puts the session check before the clock
        // request and false leaves it out.
        bool showPopup;
        std::vector<std::string> firstTry;
        std::vector<std::string> retry;
    };
    const std::vector<Case> cases{
        {"session check on resume", "check_session", true, {"check_session"},
            {"check_session", "time_synchronization"}},
        {"clock on resume", "time_synchronization", true, {"check_session", "time_synchronization"},
            {"check_session", "time_synchronization"}},
        {"clock at start-up", "time_synchronization", false, {"time_synchronization"}, {"time_synchronization"}},
    };
    SynchronisedAgo(10min);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared with the server's handler, so the test can turn failure into success without a
        // new answer. Handlers stay in place for later cases; by then their flag is false and they
        // answer normally.
        const auto failing = std::make_shared<bool>(true);
        server.Answer(c.failing, [failing, req = std::string(c.failing)](const RecordedRequest&) {
            return *failing
                ? FakeResponse::Status(500)
                : FakeResponse::Json(req == "check_session"
                        ? R"({"success":true})"
                        : R"({"client_local_time":"2024-01-02 09:00:00","server_local_time":"2024-01-02 11:00:00"})");
        });
        NewRequests();

        manager->DoConnectivityCheck(c.showPopup);
        Settle();
        EXPECT_EQ(NewRequests(), c.firstTry);
        EXPECT_FALSE(manager->HasConnectivity);
        EXPECT_FALSE(manager->CheckingConnectivity);
        EXPECT_FALSE(BlockerShown());
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_THAT(Buttons(*Popups().front()), ElementsAre("Retry", "Quit"));

        *failing = false;
        Press(Popups().front()->acceptButton);
        Settle();
        // In the second case the session check had succeeded and the clock failed, yet the retry
        // sends both: it starts the whole check over instead of resuming at the failed step.
        EXPECT_EQ(NewRequests(), c.retry);
        EXPECT_TRUE(manager->HasConnectivity);
        EXPECT_THAT(Popups(), IsEmpty());
        EXPECT_THAT(loads, IsEmpty());
    }
}

TEST_F(ConnectivityManagerTest, AFailureWithNothingInFlightOffersOnlyQuit)
{
    // Set by hand, so that the false below can be put down to OnError. No check has been started,
    // so there is none to repeat and no Retry is offered.
    manager->HasConnectivity = true;
    manager->OnError(ApiError{0, "late"});
    EXPECT_FALSE(manager->HasConnectivity);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_THAT(Buttons(*Popups().front()), ElementsAre("Quit"));

    // The single Quit sits on the accept button here, while the popup with two buttons has it on
    // cancel.
    Press(Popups().front()->acceptButton);
    Settle();
    EXPECT_THAT(loads, ElementsAre(LOADING_SCENE));
}

} // namespace
