/*
 * Runs the start-up states that talk to services: version check, sign-in, registration, download,
 * dependencies, language, connectivity and remote configuration. Each test prepares preferences,
 * settings and the fake server's answers, starts a state, and then expects either that the wait
 * finishes or that one popup holds it. ScriptedUserManager stands in for the account layer except
 * where a test installs the real one. Preferences and the server's request log outlive a single
 * case, so the loops reset the values they depend on and compare request counts with an earlier
 * reading. Answers must be changed before a retry button is pressed.
 */
#include "StartupStateFixture.h"
#include "support/LogAssertions.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/services/AuthWire.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CloudDependencies.h"
#include "platform/services/RestAuthBackend.h"
#include "platform/storage/FileCredentialStore.h"
#include "server/accounts/UserManager.h"
#include "server/assets/StreamingAssetsLoader.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/gamedata/GameData.h"
#include "server/startup/CheckConnectivityState.h"
#include "server/startup/CheckFirebaseDependenciesState.h"
#include "server/startup/CheckLoginState.h"
#include "server/startup/CheckVersionUpdateState.h"
#include "server/startup/DownloadGameDataState.h"
#include "server/startup/RegisterUserState.h"
#include "server/startup/RemoteConfigurationState.h"
#include "server/startup/SetupLocalizationState.h"

#include <deque>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::FakeResponse;
using PrefKey = Preferences::PrefKey;
using Results = UserManagerResult::Results;

namespace {

// Message, accept button and cancel button, in the order in which Texts returns them for a popup.
const std::vector<std::string> ERROR_POPUP{"There has been an error. Please, try again", "Try again", "Quit"};

// Answers sign-ins with scripted results in a later main-thread step, as the real one does.
class ScriptedUserManager : public IUserManager {
public:
    void Initialize() override { calls.push_back("Initialize"); }
    void LoginWithAnonymousUser(ResultCallback callback) override { Answer("LoginWithAnonymousUser", callback); }
    void RefreshAuthToken(ResultCallback callback) override { Answer("RefreshAuthToken", callback); }
    bool IsLogged() override { return logged; }
    // The operations from here to UpdateUser, like SaveUserToPreferences, drop their callback, so
    // a state that came to wait on one of them would never be answered by this fake.
    void LinkProvider(ResultCallback, Credential) override {}
    void UnlinkProvider(ResultCallback, std::string) override {}
    void Login(ResultCallback, Credential) override {}
    void DeleteUser(ResultCallback) override {}
    void UpdateUser(std::string, std::string, std::string) override {}
    void Logout() override {}
    bool IsAnonymous() override { return true; }
    // With sessionLost set, IsLogged still says true while this says false, which is the
    // disagreement the sign-in state has to notice.
    bool ExistsUser() override { return logged && !sessionLost; }
    bool HasProvider() override { return false; }
    std::string GetUsername() override { return {}; }
    std::string GetPictureUrl() override { return {}; }
    void SaveUserToPreferences(const std::optional<CloudUser>&, std::function<void(bool)>) override {}

    // Records the call and takes its result at once, so results are matched to calls in the order
    // made; an empty script gives UNKNOWN_ERROR. The flag changes and the callback runs only in
    // the posted step, flag first, so that a callback asking IsLogged sees the new value. The
    // callback is captured by copy because the reference may be gone by then, and the object
    // itself must outlive the step.
    void Answer(const std::string& call, const ResultCallback& callback)
    {
        calls.push_back(call);
        const Results result = results.empty() ? Results::UNKNOWN_ERROR : results.front();
        if (!results.empty()) results.pop_front();
        platform::engine::MainThread::Post([this, callback, result] {
            logged = loggedAfter;
            callback(result);
        });
    }

    bool logged = false;
    // What IsLogged reports after an answer, whatever the result was. Setting it to false lets a
    // test script a success that leaves nobody signed in.
    bool loggedAfter = true;
    // The flag says signed in, but no session could be restored.
    bool sessionLost = false;
    // Consumed from the front, one for each sign-in or refresh call.
    std::deque<Results> results;
    std::vector<std::string> calls;
};

class ServerStatesTest : public StartupStateFixture {
protected:
    void SetUp() override
    {
        StartupStateFixture::SetUp();
        // Kept under its concrete type as well as in Core, so that tests can script results and
        // read the recorded calls.
        users = std::make_shared<ScriptedUserManager>();
        Core::userManager = users;
        // The registration test expects this value back in the Authorization-Token header.
        Core::preferences->Set(PrefKey::OAUTH_TOKEN, "token-1");
    }

    std::shared_ptr<ScriptedUserManager> users;
};

TEST_F(ServerStatesTest, VersionsCompareByTheirNumbersPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 9 is below 10 although its text sorts after it. Absent parts
    // and an empty string count as 0, and leading zeros do not matter. A part that is not a
    // number, such as "0-beta" or "a", comes after a numeric one. The last pair runs past the
    // range of a 64-bit integer, so it cannot be compared through a plain conversion.
    const std::vector<Case> cases{
        {"1.9.0", "1.10.0", -1},
        {"1.10.0", "1.9.0", 1},
        {"1.2.0", "1.3.0", -1},
        {"1.2", "1.2.0", 0},
        {"1.0.0", "1.0.0.0", 0},
        {"01.2", "1.2", 0},
        {"1.0.0", "0", 1},
        {"0", "0", 0},
        {"", "0", 0},
        {"2", "10", -1},
        {"1.2.0", "1.2.0-beta", -1},
        {"1.2.9", "1.2.a", -1},
        {"1.2.99999999999999999999", "1.2.100000000000000000000", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " against " + c.b);
        EXPECT_EQ(CheckVersionUpdateState::CompareVersions(c.a, c.b), c.order);
        // Swapping the arguments must flip the sign, which catches a comparison that handles an
        // odd part on one side only.
        EXPECT_EQ(CheckVersionUpdateState::CompareVersions(c.b, c.a), -c.order);
    }
}

// The application is version 1.0.0.
TEST_F(ServerStatesTest, TheVersionStateForcesOrSuggestsAnUpdateByNumericOrder)
{
    struct Case {
        const char* name;
        const char* force;
        const char* latest;
        std::vector<std::string> popup;
    };
    // Both popups share message and first button. The second button tells them apart: a forced
    // update can only be left by quitting, a suggested one can be declined.
    const std::vector<std::string> forced{
        "There is a newer version of the game available. Please update to continue", "Update", "Quit"};
    const std::vector<std::string> suggested{
        "There is a newer version of the game available. Please update to continue", "Update", "No thanks"};
    // An empty popup list means that the state must go on by itself. "0" lies below 1.0.0 and so
    // asks for nothing, which lets each case try one setting alone.
    const std::vector<Case> cases{
        {"the built-in defaults", "0", "0", {}},
        {"a forced 1.0.1", "1.0.1", "0", forced},
        {"a forced 1.0.0.0 is this version (text order would force it)", "1.0.0.0", "0", {}},
        {"a forced 0.10.0 is older", "0.10.0", "0", {}},
        {"a latest 1.0.10", "0", "1.0.10", suggested},
        {"a latest 1.0.00 is this version", "0", "1.0.00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure({{"force_version_update", c.force}, {"latest_version", c.latest}});
        // Set back for each case, because a suggestion already made would keep the popup of a
        // later case from showing.
        Core::preferences->Set(PrefKey::UPDATE_SUGGESTED, "0");
        auto state = std::make_shared<CheckVersionUpdateState>();
        Start(state);
        if (c.popup.empty()) {
            EXPECT_TRUE(Finishes());
            EXPECT_THAT(Popups(), IsEmpty());
            continue;
        }
        ASSERT_TRUE(OnePopup());
        EXPECT_EQ(Texts(*Popups()[0]), c.popup);
        Idle();
        EXPECT_FALSE(finished);
        // Removes the popup unanswered, so that the next case finds only its own.
        Popups()[0]->popupBehaviour->DestroyAction();
        Idle(2);
    }
}

TEST_F(ServerStatesTest, AForcedUpdateOpensTheStorePageAndLeaves)
{
    Configure({{"force_version_update", "2.0"}, {"android_app_url", "https://store.example/club"}});
    auto state = std::make_shared<CheckVersionUpdateState>();
    std::vector<std::string> opened;
    // Replaced before Start, so the address is recorded here and can be checked instead of a page
    // being opened.
    state->openStorePage = [&opened](const std::string& url) { opened.push_back(url); };
    Start(state);
    ASSERT_TRUE(OnePopup());
    Press(Popups()[0]->acceptButton);
    EXPECT_THAT(opened, ElementsAre("https://store.example/club"));
    EXPECT_TRUE(app.QuitRequested());
    // Even after the button the wait must not end, or start-up would carry on with a version that
    // was refused.
    Idle();
    EXPECT_FALSE(finished);
}

TEST_F(ServerStatesTest, TheUpdateIsSuggestedOnceWhateverTheAnswer)
{
    Configure({{"latest_version", "1.1"}, {"android_app_url", "https://store.example/club"}});
    struct Case {
        const char* name;
        std::function<void(ConfirmationPopupController&)> answer;
        bool opens;
    };
    const std::vector<Case> cases{
        {"No thanks", [this](ConfirmationPopupController& popup) { Press(popup.cancelButton); }, false},
        {"Update", [this](ConfirmationPopupController& popup) { Press(popup.acceptButton); }, true},
        {"closed without a button", [](ConfirmationPopupController& popup) { popup.popupBehaviour->OnCloseButton(); },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::preferences->Set(PrefKey::UPDATE_SUGGESTED, "");
        auto state = std::make_shared<CheckVersionUpdateState>();
        std::vector<std::string> opened;
        state->openStorePage = [&opened](const std::string& url) { opened.push_back(url); };
        // The capture covers the run from Start until the wait ends, because the expected line is
        // read from all that was logged in between.
        testing::internal::CaptureStderr();
        Start(state);
        ASSERT_TRUE(OnePopup());
        // The mark is already stored while the popup is open. That is why closing it without a
        // button still counts as having been asked.
        EXPECT_EQ(Core::preferences->Get(PrefKey::UPDATE_SUGGESTED), "1");
        c.answer(*Popups()[0]);
        EXPECT_TRUE(Finishes());
        EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(), "[Loading] Suggest update"));
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_FALSE(app.QuitRequested());

        // The next start-up with the same versions goes on at once.
        auto next = std::make_shared<CheckVersionUpdateState>();
        Start(next);
        EXPECT_TRUE(Finishes());
        Idle(2);
        EXPECT_THAT(Popups(), IsEmpty());
    }
}

TEST_F(ServerStatesTest, TheSignInStateChoosesByLaunchCountAndStoredSignIn)
{
    struct Case {
        const char* name;
        int launchTimes;
        bool logged;
        bool sessionLost;
        const char* call;
        const char* forceRegister;
        const char* logLine;
    };
    // A first launch signs in anonymously even when a user is stored, and does not force a
    // registration. From the second launch on, a stored sign-in is refreshed, while a missing one
    // or a lost session leads to a new anonymous sign-in that sets the force flag to "1" for the
    // registration state.
    const std::vector<Case> cases{
        {"first launch, signed in", 1, true, false, "LoginWithAnonymousUser", "",
            "[Loading] Signing in as anonymous user..."},
        {"after the tutorial, not signed in", 2, false, false, "LoginWithAnonymousUser", "1",
            "[Loading] Signing in as anonymous user and forgin register"},
        {"later launch, signed in", 5, true, false, "RefreshAuthToken", "",
            "[Loading] Reauthenticating logged user..."},
        {"later launch, the session lost", 5, true, true, "LoginWithAnonymousUser", "1",
            "[Loading] The signed-in session could not be restored; signing in afresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, c.launchTimes);
        Core::preferences->Set(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, "");
        users->calls.clear();
        // Needed in every round, because the fake overwrites the flag with loggedAfter when it
        // answers.
        users->logged = c.logged;
        users->sessionLost = c.sessionLost;
        // The scripted success has to fit the call the case expects: a refresh reports
        // TOKEN_REFRESHED, a sign-in SIGN_IN_SUCCESS. The std::string makes this a comparison of
        // text and not of pointers.
        users->results
            = {c.call == std::string("RefreshAuthToken") ? Results::TOKEN_REFRESHED : Results::SIGN_IN_SUCCESS};
        testing::internal::CaptureStderr();
        auto state = std::make_shared<CheckLoginState>();
        Start(state);
        EXPECT_TRUE(Finishes());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(users->calls, ElementsAre(c.call));
        EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), c.forceRegister);
        EXPECT_TRUE(LoggedOutsideProduction(log, c.logLine));
        EXPECT_TRUE(LoggedOutsideProduction(log, "[Loading] Logged"));
        EXPECT_THAT(Popups(), IsEmpty());
    }
}

// Without "auth_url" accounts are kept by the local layer in the data folder.
TEST_F(ServerStatesTest, WithTheLocalAccountLayerAFirstLaunchSignsInAndALaterOneRefreshes)
{
    Core::userManager = std::make_shared<UserManagerImpl>();
    Core::userManager->Initialize();
    // Both rounds share one manager, so the user signed in by the first is the one refreshed by
    // the second. The order of the two launch counts therefore matters.
    for (const int launchTimes : {1, 2}) {
        SCOPED_TRACE(launchTimes);
        Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, launchTimes);
        testing::internal::CaptureStderr();
        auto state = std::make_shared<CheckLoginState>();
        Start(state);
        EXPECT_TRUE(Finishes());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Core::userManager->IsLogged());
        EXPECT_TRUE(LoggedOutsideProduction(log,
            launchTimes == 1 ? "[Loading] Signing in as anonymous user..."
                             : "[Loading] Reauthenticating logged user..."));
        EXPECT_THAT(Popups(), IsEmpty());
    }
    EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), "");
}

TEST_F(ServerStatesTest, AFailedSignInShowsTheErrorPopupAndTryAgainSignsInAgain)
{
    struct Case {
        const char* name;
        Results first;
        bool loggedAfter;
    };
    // In the second case the result is a success but IsLogged then says false. The state must look
    // at both, or it would go on without a user.
    const std::vector<Case> cases{
        {"a token refresh that fails", Results::UNKNOWN_ERROR, true},
        {"a success with nobody signed in", Results::TOKEN_REFRESHED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 3);
        users->calls.clear();
        users->logged = true;
        users->loggedAfter = c.loggedAfter;
        // The first entry answers the opening attempt and the second answers the retry.
        users->results = {c.first, Results::TOKEN_REFRESHED};
        auto state = std::make_shared<CheckLoginState>();
        Start(state);
        ASSERT_TRUE(OnePopup());
        EXPECT_EQ(Texts(*Popups()[0]), ERROR_POPUP);
        Idle();
        EXPECT_FALSE(finished);

        // The second case has left this false. It is set again so that the retry takes the refresh
        // path, as the expected calls require, and not the anonymous sign-in.
        users->logged = true;
        users->loggedAfter = true;
        Press(Popups()[0]->acceptButton);
        EXPECT_TRUE(Finishes());
        EXPECT_THAT(users->calls, ElementsAre("RefreshAuthToken", "RefreshAuthToken"));
        EXPECT_THAT(Popups(), IsEmpty());
    }
}

TEST_F(ServerStatesTest, TheRegistrationRunsWhenNeededWithTheTutorialClubName)
{
    struct Case {
        const char* name;
        int launchTimes;
        const char* forceRegister;
        const char* allowMultiple;
        bool registers;
    };
    // One reason is enough to register: the first launch, a force flag of "1", or the remote
    // setting at "1". A flag that cannot be read, such as "yes", counts as not set.
    const std::vector<Case> cases{
        {"first launch", 1, "", "0", true},
        {"forced after the tutorial", 2, "1", "0", true},
        {"allowed at every start-up", 4, "0", "1", true},
        {"not needed", 4, "0", "0", false},
        {"an unreadable force flag", 4, "yes", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure({{"allow_register_request_multiple_times", c.allowMultiple}});
        Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, c.launchTimes);
        Core::preferences->Set(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, c.forceRegister);
        Core::preferences->Set(PrefKey::USER_LANGUAGE, "es");
        Core::preferences->Set(PrefKey::TUTORIAL_SUBMITED_TEAM_NAME, "Los Leones");
        // The server keeps the requests of earlier cases, so only the difference tells whether
        // this case sent one.
        const std::size_t before = RequestsFor("register");
        testing::internal::CaptureStderr();
        auto state = std::make_shared<RegisterUserState>();
        Start(state);
        EXPECT_TRUE(Finishes());
        const std::string log = testing::internal::GetCapturedStderr();
        if (!c.registers) {
            EXPECT_EQ(RequestsFor("register"), before);
            EXPECT_TRUE(LoggedOutsideProduction(log, "[Loading] Skipping register request"));
            // Skipping must leave the flag as it was, even when its text is unreadable.
            EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), c.forceRegister);
            continue;
        }
        ASSERT_EQ(RequestsFor("register"), before + 1);
        // The last request is the registration, since the count above has just shown that it was
        // sent and the state has finished.
        const auto sent = server.Requests().back();
        EXPECT_EQ(sent.Param("locale"), "es");
        EXPECT_EQ(sent.Param("team_name"), "Los Leones");
        EXPECT_EQ(sent.Header("Authorization-Token"), "token-1");
        EXPECT_TRUE(LoggedOutsideProduction(log, "[Loading] User registered. Moving to team download state."));
        // A successful registration writes "0" in all three registering cases, also on a first
        // launch where nothing was stored, so the force flag does not trigger another one at the
        // next start.
        EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), "0");
    }
}

TEST_F(ServerStatesTest, ADuplicatedManagerContinuesAndOtherRegistrationErrorsOfferARetry)
{
    Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 2);
    Core::preferences->Set(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, "1");

    // Error 9 lets start-up go on without a popup but is not treated as a completed registration:
    // the force flag stays "1". Error 8 stops at the retry popup instead.
    server.Answer("register", FakeResponse::ApiError(9, "duplicated"));
    auto duplicated = std::make_shared<RegisterUserState>();
    Start(duplicated);
    EXPECT_TRUE(Finishes());
    EXPECT_THAT(Popups(), IsEmpty());
    EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), "1");

    server.Answer("register", FakeResponse::ApiError(8, "register failed"));
    auto failed = std::make_shared<RegisterUserState>();
    Start(failed);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(Texts(*Popups()[0]), ERROR_POPUP);
    Idle();
    EXPECT_FALSE(finished);

    // The good answer replaces the error before the button is pressed, because the press sends the
    // request again.
    server.Answer("register", FakeResponse::Json(R"({"success": true})"));
    Press(Popups()[0]->acceptButton);
    EXPECT_TRUE(Finishes());
    // One request for the duplicate, one for the failure and one for the retry.
    EXPECT_EQ(RequestsFor("register"), 3u);
    EXPECT_EQ(Core::preferences->Get(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH), "0");
}

class DownloadGameDataStateTest : public ServerStatesTest {
protected:
    // The fake server's own default answer, read from its fixtures. Tests need it to bring back a
    // good download after they have replaced the answer with a failure.
    FakeResponse Fixture() const
    {
        std::ifstream in(testsupport::FakeGameServer::DefaultFixtures() / "initial.json");
        return FakeResponse::Json(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(DownloadGameDataStateTest, ARetriedDownloadEndsWithNoSubscriptionOfTheState)
{
    struct Case {
        const char* name;
        FakeResponse first;
    };
    // The first case fails at the HTTP level. The second is a successful response whose content
    // holds no game data, so the failure is reported by the download itself.
    const std::vector<Case> cases{
        {"a request that fails", FakeResponse::Status(500, "down")},
        {"a download that reports failure", FakeResponse::Json("{}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer("initial", c.first);
        auto state = std::make_shared<DownloadGameDataState>();
        Start(state);
        ASSERT_TRUE(OnePopup());
        EXPECT_EQ(Texts(*Popups()[0]), ERROR_POPUP);
        Idle();
        EXPECT_FALSE(finished);

        server.Answer("initial", Fixture());
        Press(Popups()[0]->acceptButton);
        EXPECT_TRUE(Finishes());
        EXPECT_NE(Core::GameData->Team, nullptr);
        // Whichever way the first attempt failed, neither it nor the successful retry may leave a
        // subscription behind.
        EXPECT_EQ(SubscriptionsShown(), 0u);
        EXPECT_TRUE(state->CanContinue());
    }
}

TEST_F(DownloadGameDataStateTest, AnAttemptHoldsOneSubscriptionHoweverOftenItIsRetried)
{
    server.Answer("initial", FakeResponse::Status(500, "down"));
    auto state = std::make_shared<DownloadGameDataState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    Press(Popups()[0]->acceptButton);
    ASSERT_TRUE(OnePopup());
    Press(Popups()[0]->acceptButton);
    ASSERT_TRUE(OnePopup());
    // Dropping the third popup without an answer leaves the state after its last failed attempt,
    // with no fourth request.
    Popups()[0]->popupBehaviour->DestroyAction();
    Idle(2);
    // Start and two retries make three requests, yet one subscription is left, so each new attempt
    // must replace the former one and not add to it. The count is expected to use up what it
    // finds, hence zero on the second reading.
    EXPECT_EQ(RequestsFor("initial"), 3u);
    EXPECT_EQ(SubscriptionsShown(), 1u);
    EXPECT_EQ(SubscriptionsShown(), 0u);
}

// The request time-out ends the wait on a server that does not answer; the executor's error then
// reaches the state, which offers the retry.
TEST_F(ServerStatesTest, AServerThatDoesNotAnswerEndsInTheErrorPopup)
{
    // A small time-out keeps the wait on the stalled server short.
    Configure({{"api_timeout", "1"}});
    // The first launch makes registration necessary; otherwise that state could skip its request
    // and never meet the stalled server.
    Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 1);
    server.Answer("register", FakeResponse::Stall());
    server.Answer("initial", FakeResponse::Stall());
    const std::vector<std::pair<const char*, std::shared_ptr<BaseState>>> states{
        {"registration", std::make_shared<RegisterUserState>()},
        {"download", std::make_shared<DownloadGameDataState>()},
    };
    for (const auto& [name, state] : states) {
        SCOPED_TRACE(name);
        Start(state);
        ASSERT_TRUE(OnePopup());
        EXPECT_EQ(Texts(*Popups()[0]), ERROR_POPUP);
        EXPECT_FALSE(finished);
        Popups()[0]->popupBehaviour->DestroyAction();
        Idle(2);
    }
    // Called after both states have run, since each of them needs its request held until the
    // time-out.
    server.ReleaseStalled();
}

// The cloud sign-in gives up at its own time-out (short here) and the state offers the retry.
TEST_F(ServerStatesTest, ASignInServiceThatDoesNotAnswerEndsInTheErrorPopup)
{
    // Every operation is stalled, so the test does not depend on which one the sign-in happens to
    // use.
    for (const auto operation : platform::services::ALL_AUTH_OPERATIONS) {
        server.Serve("/auth" + std::string(platform::services::AuthOperationPath(operation)), FakeResponse::Stall());
    }
    std::shared_ptr<platform::services::ICloudAuth> auth = std::make_shared<platform::services::CloudAuth>(
        std::make_unique<platform::services::RestAuthBackend>(
            server.BaseUrl() + "/auth", platform::net::SharedHttpClient(), std::chrono::milliseconds(300)),
        std::make_shared<platform::storage::FileCredentialStore>(DataFolder() / "auth-tokens"), DataFolder(), "test");
    // The factory captures the shared pointer by value, so the manager and this test both keep the
    // service alive.
    Core::userManager = std::make_shared<UserManagerImpl>([auth] { return auth; });
    Core::userManager->Initialize();
    Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 1);

    auto state = std::make_shared<CheckLoginState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(Texts(*Popups()[0]), ERROR_POPUP);
    EXPECT_FALSE(finished);
    EXPECT_GE(server.Requests().size(), 1u);
    server.ReleaseStalled();
    // The manager goes first because its factory holds a share of the service, then the test's own
    // share is dropped. Waiting for the pool afterwards lets background work end before the
    // fixture is taken down.
    Core::userManager.reset();
    auth.reset();
    app.GetTaskPool().WaitIdle();
}

TEST_F(ServerStatesTest, UnsatisfiedDependenciesEndAtAPopupThatLeavesEvenDuringTheTutorial)
{
    // A pending tutorial must not let this failure pass: the popup still appears and the wait
    // still holds.
    Core::preferences->SetBool(PrefKey::SHOULD_SHOW_TUTORIAL, true);
    platform::services::CloudDependencies::SetOverride(
        platform::services::DependencyStatus::UNAVAILABLE_UPDATE_REQUIRED);
    auto state = std::make_shared<CheckFirebaseDependenciesState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    EXPECT_THAT(Texts(*Popups()[0]),
        ElementsAre("This game requires Google Play Version to be updated to the latest version. Please, update to "
                    "continue.",
            "Ok", "Quit"));
    // The account layer must not be initialised while its dependencies are unsatisfied.
    EXPECT_THAT(users->calls, IsEmpty());
    Idle();
    EXPECT_FALSE(finished);
    // Accepting quits the app as well, so neither button offers a way on into the game.
    Press(Popups()[0]->acceptButton);
    EXPECT_TRUE(app.QuitRequested());
}

TEST_F(ServerStatesTest, AvailableDependenciesInitialiseTheServicesThenContinue)
{
    // A real configuration is installed, so that the fetch begun by the state can be observed at
    // the end.
    Core::configuration = std::make_shared<ConfigurationImpl>();
    auto state = std::make_shared<CheckFirebaseDependenciesState>();
    // Called directly and not through Start, so that the recorded calls can be checked before a
    // frame has run. Wait then follows the same attempt to its end.
    state->ExecuteState();
    // The answer comes in a later step, never during the call.
    EXPECT_THAT(users->calls, IsEmpty());
    Wait(state);
    EXPECT_TRUE(Finishes());
    EXPECT_THAT(users->calls, ElementsAre("Initialize"));
    EXPECT_EQ(state->GetFirebaseDependencyStatus(), platform::services::DependencyStatus::AVAILABLE);
    // The configuration's fetch was started.
    EXPECT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(ServerStatesTest, TheLanguageComesFromThePreferencesElseFromTheDevice)
{
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    ASSERT_TRUE(Core::localizationManager);
    // Plays the part of the device's language. The state must reduce "fr_FR.UTF-8" to "fr".
    SetEnv("LC_ALL", "fr_FR.UTF-8");
    struct Case {
        const char* stored;
        const char* language;
        const char* logLine;
        const char* quit;
    };
    // With nothing stored the device decides. The stored "de" wins although the device still says
    // French.
    const std::vector<Case> cases{
        {"", "fr", "[Loading] Setup language from device to fr", "Quitter"},
        {"de", "de", "[Loading] Setup language from user preferences to de", "Beenden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Core::preferences->Set(PrefKey::USER_LANGUAGE, c.stored);
        testing::internal::CaptureStderr();
        auto state = std::make_shared<SetupLocalizationState>();
        Start(state);
        EXPECT_TRUE(Finishes());
        // The strings may arrive some frames after the state has finished, so the test keeps
        // running frames until a known text appears in the expected language.
        EXPECT_TRUE(Frames(
            [&c] { return Core::localizationManager->GetString("connectivity_error_cancel_button", "") == c.quit; }));
        EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(), c.logLine));
        // The language in use is also stored, so one taken from the device is found in the
        // preferences afterwards.
        EXPECT_EQ(Core::preferences->Get(PrefKey::USER_LANGUAGE), c.language);
    }
}

TEST_F(ServerStatesTest, TheConnectivityStateWaitsForTheClockAndLeavesFailuresToTheConnectivityPopup)
{
    auto& connectivity = platform::engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
    connectivity.SetLastSynchTimeNow();

    platform::device::Reachability::SetOverride(false);
    auto state = std::make_shared<CheckConnectivityState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(
        Texts(*Popups()[0])[0], "Cannot connect to the server. Please check your connectivity and try again later");
    Idle();
    EXPECT_FALSE(finished);
    // While the device is offline the state must not even try to ask for the time.
    EXPECT_EQ(RequestsFor("time_synchronization"), 0u);

    // The connection returns before the button is pressed, so the retry can succeed. Exactly one
    // time request follows, which shows that the offline attempt left none pending.
    platform::device::Reachability::SetOverride(true);
    Press(Popups()[0]->acceptButton);
    EXPECT_TRUE(Finishes());
    EXPECT_EQ(RequestsFor("time_synchronization"), 1u);
    EXPECT_THAT(Popups(), IsEmpty());
}

TEST_F(ServerStatesTest, AClockThatDoesNotAnswerEndsInTheConnectivityPopup)
{
    auto& connectivity = platform::engine::GameObject::Create("Connectivity")->AddComponent<ConnectivityManager>();
    connectivity.SetLastSynchTimeNow();
    Configure({{"api_timeout", "1"}});
    // The device counts as reachable here but the time request gets no answer, so the failure
    // comes from the time-out. It must end in the same popup as being offline.
    server.Answer("time_synchronization", FakeResponse::Stall());
    auto state = std::make_shared<CheckConnectivityState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(Texts(*Popups()[0]),
        (std::vector<std::string>{
            "Cannot connect to the server. Please check your connectivity and try again later", "Retry", "Quit"}));
    EXPECT_FALSE(finished);
    server.ReleaseStalled();
}

TEST_F(ServerStatesTest, AFailedConfigurationFetchStillLetsTheStartUpGoOn)
{
    const auto missing = DataFolder() / "no-such-remote-values.json";
    // The settings are written before the configuration is created and initialised, and the
    // temporary stream closes with the statement, so the file is complete when it is read.
    std::ofstream(SettingsFile()) << nlohmann::json{{"api_key", API_KEY},
        {"remote_config_source",
            missing.string()}}.dump();
    Core::configuration = std::make_shared<ConfigurationImpl>();
    Core::configuration->Initialize();
    auto state = std::make_shared<RemoteConfigurationState>();
    Start(state);
    EXPECT_TRUE(Finishes());
    // With no remote values the built-in "0" stays in force, which the version check takes as no
    // update to suggest.
    EXPECT_EQ(Core::configuration->GetLatestVersion(), "0");
}

} // namespace
