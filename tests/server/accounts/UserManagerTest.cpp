/*
 * Tests the account managers, the usual one and the development one, on a local auth backend. A
 * call passes from the manager through WatchedAuth and CloudAuth to LocalAuthBackend, and its
 * answer comes back in a later main-thread step, which Run waits for by pumping frames. Tests
 * force failures at the backend for each operation, or replace the token answer in WatchedAuth.
 * The outcome shows in the reported result, in the token and user id kept in Core::preferences,
 * and in Core::GameData.
 */
#include "support/CoreFixture.h"
#include "support/FramePump.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Application.h"
#include "platform/engine/TaskPool.h"
#include "platform/services/AuthWire.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/LocalAuthBackend.h"
#include "platform/storage/FileCredentialStore.h"
#include "server/accounts/EditorUserManagerImpl.h"
#include "server/accounts/UserManager.h"
#include "server/gamedata/GameData.h"
#include "squad/models/TeamModel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform::services;
using Results = UserManagerResult::Results;
using Key = Preferences::PrefKey;

namespace {

// The local layer, with the token answer and the credential sign-ins open to the test.
class WatchedAuth final : public ICloudAuth {
public:
    explicit WatchedAuth(std::unique_ptr<CloudAuth> inner) : inner(std::move(inner)) {}

    const std::optional<CloudUser>& CurrentUser() const override { return inner->CurrentUser(); }
    void SignInAnonymously(UserCallback done) override { inner->SignInAnonymously(std::move(done)); }
    void SignInWithCredential(AuthCredential credential, UserCallback done) override
    {
        // Counted before the call is passed on, so failed attempts count too, which is how the
        // retry test sees a second try.
        ++credentialSignIns;
        inner->SignInWithCredential(std::move(credential), std::move(done));
    }
    void SignInWithEmailAndPassword(std::string email, std::string password, UserCallback done) override
    {
        inner->SignInWithEmailAndPassword(std::move(email), std::move(password), std::move(done));
    }
    void LinkWithCredential(AuthCredential credential, UserCallback done) override
    {
        inner->LinkWithCredential(std::move(credential), std::move(done));
    }
    void Unlink(std::string providerId, UserCallback done) override
    {
        inner->Unlink(std::move(providerId), std::move(done));
    }
    void UpdateProfile(ProfileChange change, DoneCallback done) override
    {
        inner->UpdateProfile(std::move(change), std::move(done));
    }
    void UpdateEmail(std::string email, DoneCallback done) override
    {
        inner->UpdateEmail(std::move(email), std::move(done));
    }
    void Reload(DoneCallback done) override { inner->Reload(std::move(done)); }
    void DeleteUser(DoneCallback done) override { inner->DeleteUser(std::move(done)); }
    void SignOut() override { inner->SignOut(); }
    void GetIdToken(bool forceRefresh, TokenCallback done) override
    {
        // With an answer set, the inner service's own result is dropped, be it a token or an
        // error. The answer is copied when the call is made, so changing it later does not affect
        // a request already under way.
        if (!tokenAnswer) {
            inner->GetIdToken(forceRefresh, std::move(done));
            return;
        }
        // Through the inner service, so the answer still comes in a later step.
        inner->GetIdToken(forceRefresh, [done = std::move(done), answer = *tokenAnswer](const auto&) { done(answer); });
    }
    void AddStateListener(platform::engine::Owner owner, Notice notice) override
    {
        inner->AddStateListener(std::move(owner), std::move(notice));
    }
    void AddTokenListener(platform::engine::Owner owner, Notice notice) override
    {
        inner->AddTokenListener(std::move(owner), std::move(notice));
    }
    void CredentialFromPlatformGamesSignIn(
        std::string playerId, std::string signature, CredentialCallback done) override
    {
        inner->CredentialFromPlatformGamesSignIn(std::move(playerId), std::move(signature), std::move(done));
    }

    std::unique_ptr<CloudAuth> inner;
    // Empty means the inner service's token is used. Otherwise it holds a token, which may be an
    // empty string, or a failure.
    std::optional<platform::Result<std::string>> tokenAnswer;
    int credentialSignIns = 0;
};

// Builds the whole chain from manager to backend anew for each test, in the fixture's data folder
// and with a fixed time.
class UserManagerTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The plain pointer is taken before the backend moves into CloudAuth, so tests can still
        // set failures and add accounts.
        auto backend = std::make_unique<LocalAuthBackend>(DataFolder() / "accounts.json", [] { return NOW; });
        local = backend.get();
        auto tokens = std::make_shared<platform::storage::FileCredentialStore>(DataFolder() / "auth-tokens");
        // CloudAuth and the backend read the same fixed time, so no result depends on the
        // machine's clock or on how long a test takes.
        auth = std::make_shared<WatchedAuth>(std::make_unique<CloudAuth>(std::move(backend), tokens, DataFolder(),
            "test", [] { return std::chrono::system_clock::time_point(std::chrono::seconds(NOW)); }));
        // The manager gets the auth service from a function that reads the fixture's member, so
        // auth has to be set before the manager can ask for it.
        manager = std::make_shared<UserManagerImpl>([this] { return auth; });
        manager->Initialize();
    }
    // The manager goes before the service it uses. Pool work that is still running must end before
    // the base fixture takes down its own state.
    void TearDown() override
    {
        manager.reset();
        auth.reset();
        app.GetTaskPool().WaitIdle();
        CoreFixture::TearDown();
    }

    // The result of `start`, which must come in a later main-thread step.
    // `atOnce`: reported during the call, as a refresh without an account is.
    std::optional<Results> Run(const std::function<void(IUserManager::ResultCallback)>& start, bool atOnce = false)
    {
        // Both locals are captured by reference, so a report must not come after this method has
        // returned.
        std::optional<Results> result;
        int calls = 0;
        start([&](Results value) {
            result = value;
            ++calls;
        });
        // Checked before a frame has run: a result that is already there came during the call,
        // which is right only for atOnce.
        EXPECT_EQ(result.has_value(), atOnce) << "reported during the call or not";
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return result.has_value(); }));
        // The condition is never true, so this just runs a few more frames, in which a second
        // report would show up in the count.
        testsupport::PumpFramesUntil(
            app, [] { return false; }, 3);
        EXPECT_EQ(calls, 1);
        return result;
    }

    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
    // recorded.
    void SignInAnonymously()
    {
        ASSERT_EQ(Run([&](auto done) { manager->LoginWithAnonymousUser(done); }), Results::SIGN_IN_SUCCESS);
    }

    // Seconds since the epoch, turned into a time_point for CloudAuth in SetUp.
    static constexpr std::int64_t NOW = 1'900'000'000;
    platform::engine::Application app;
    // Not owned: the backend belongs to the CloudAuth inside auth, so this pointer is valid only
    // from SetUp until auth is reset.
    LocalAuthBackend* local = nullptr;
    std::shared_ptr<WatchedAuth> auth;
    std::shared_ptr<UserManagerImpl> manager;
};

// The same player gives the same credential, for example "code-p1" for "p1", so tests use
// different players to keep their accounts apart.
AuthCredential Games(const std::string& player)
{
    return AuthCredential::FromGamesServerAuthCode(player, "code-" + player);
}

// One row of the mapping test: the backend operation to fail and its code, where no code means
// that it succeeds. With signedIn the call starts from an anonymous account, otherwise from none.
// The atOnce flag goes to Run, for a result that is reported during the call.
struct MappingCase {
    const char* name;
    bool signedIn;
    AuthOperation operation;
    std::optional<AuthErrorCode> code;
    std::function<void(IUserManager&, IUserManager::ResultCallback)> call;
    Results expected;
    bool atOnce = false;
};

TEST_F(UserManagerTest, EachOperationMapsItsEndToAResult)
{
    auto login = [](IUserManager& m, auto done) { m.Login(done, Games("p1")); };
    // Another player than in login, so the link cases do not meet the account that the login cases
    // have made.
    auto link = [](IUserManager& m, auto done) { m.LinkProvider(done, Games("p5")); };
    auto anonymous = [](IUserManager& m, auto done) { m.LoginWithAnonymousUser(done); };
    auto unlink = [](IUserManager& m, auto done) { m.UnlinkProvider(done, AuthCredential::GAMES_SERVICE); };
    auto refresh = [](IUserManager& m, auto done) { m.RefreshAuthToken(done); };
    auto remove = [](IUserManager& m, auto done) { m.DeleteUser(done); };
    using enum AuthOperation;
    using enum AuthErrorCode;
    // The same code can end differently by operation: CREDENTIAL_ALREADY_IN_USE is UNKNOWN_ERROR
    // for a login but CREDENTIALS_ALREADY_IN_USE for a link, and USER_DISABLED is known to a login
    // but not to a link. Linking without an account runs as a sign-in, so that case fails
    // SIGN_IN_WITH_CREDENTIAL and expects a login's result.
    const std::vector<MappingCase> cases = {
        {"anonymous", false, SIGN_UP_ANONYMOUSLY, std::nullopt, anonymous, Results::SIGN_IN_SUCCESS},
        {"anonymous fails", false, SIGN_UP_ANONYMOUSLY, NETWORK_REQUEST_FAILED, anonymous, Results::UNKNOWN_ERROR},
        {"login", false, SIGN_IN_WITH_CREDENTIAL, std::nullopt, login, Results::SIGN_IN_SUCCESS},
        {"login invalid", false, SIGN_IN_WITH_CREDENTIAL, INVALID_CREDENTIAL, login, Results::INVALID_CREDENTIALS},
        {"login disabled", false, SIGN_IN_WITH_CREDENTIAL, USER_DISABLED, login, Results::USER_DISABLED},
        {"login other credentials", false, SIGN_IN_WITH_CREDENTIAL, ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS, login,
            Results::CREDENTIALS_ALREADY_IN_USE},
        {"login not found", false, SIGN_IN_WITH_CREDENTIAL, USER_NOT_FOUND, login, Results::USER_NOT_FOUND},
        {"login in use is no login code", false, SIGN_IN_WITH_CREDENTIAL, CREDENTIAL_ALREADY_IN_USE, login,
            Results::UNKNOWN_ERROR},
        {"login other failure", false, SIGN_IN_WITH_CREDENTIAL, NETWORK_REQUEST_FAILED, login, Results::UNKNOWN_ERROR},
        {"link without account is login", false, SIGN_IN_WITH_CREDENTIAL, USER_NOT_FOUND, link,
            Results::USER_NOT_FOUND},
        {"link", true, LINK, std::nullopt, link, Results::LINK_ACCOUNT_SUCCESS},
        {"link in use", true, LINK, CREDENTIAL_ALREADY_IN_USE, link, Results::CREDENTIALS_ALREADY_IN_USE},
        {"link disabled is unknown", true, LINK, USER_DISABLED, link, Results::UNKNOWN_ERROR},
        {"unlink fails", true, UNLINK, FAILURE, unlink, Results::UNKNOWN_ERROR},
        {"refresh", true, REFRESH_TOKEN, std::nullopt, refresh, Results::TOKEN_REFRESHED},
        {"refresh fails", true, REFRESH_TOKEN, NETWORK_REQUEST_FAILED, refresh, Results::UNKNOWN_ERROR},
        {"refresh without account", false, REFRESH_TOKEN, std::nullopt, refresh, Results::UNKNOWN_ERROR, true},
        {"delete", true, DELETE, std::nullopt, remove, Results::USER_DELETE_SUCCESS},
        {"delete fails", true, DELETE, FAILURE, remove, Results::UNKNOWN_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one backend, and a failure stays set until it is cleared. Without this,
        // one case's failure could break the sign-in that prepares the next.
        for (const auto operation : ALL_AUTH_OPERATIONS) {
            local->SetFailure(operation, std::nullopt);
        }
        if (manager->ExistsUser()) manager->Logout();
        // Gives the logout's later steps time to finish, so they do not fall into the case that
        // starts now.
        testsupport::PumpFramesUntil(
            app, [] { return false; }, 3);
        // The account is made before the failure is set, so the failure can hit only the call
        // under test.
        if (c.signedIn) SignInAnonymously();
        local->SetFailure(c.operation, c.code);
        EXPECT_EQ(Run([&](auto done) { c.call(*manager, done); }, c.atOnce), c.expected);
    }
}

TEST_F(UserManagerTest, AnonymousSignInReportsOnlyOnceItsTokenIsStored)
{
    EXPECT_FALSE(manager->IsLogged());
    EXPECT_FALSE(manager->IsAnonymous());
    std::string tokenAtReport;
    bool loggedAtReport = false;
    ASSERT_EQ(Run([&](auto done) {
        // The stored values are read inside the report itself. Read after Run, they would also
        // look right if the token had been stored a few frames too late. The callback copies done,
        // as it runs after the enclosing lambda has returned.
        manager->LoginWithAnonymousUser([&, done](Results result) {
            tokenAtReport = Core::preferences->Get(Key::OAUTH_TOKEN);
            loggedAtReport = manager->IsLogged();
            done(result);
        });
    }),
        Results::SIGN_IN_SUCCESS);
    EXPECT_FALSE(tokenAtReport.empty());
    EXPECT_TRUE(loggedAtReport);
    ASSERT_NE(Core::GameData->User, nullptr);
    // The user id is stored along with the token, and the game data's user carries the same one.
    EXPECT_EQ(Core::GameData->User->uid, Core::preferences->Get(Key::USER_ID));
    EXPECT_TRUE(manager->IsAnonymous());
    EXPECT_FALSE(Core::preferences->GetBool(Key::IS_REGISTERED_USER));
}

TEST_F(UserManagerTest, ProviderSignInReportsAfterItsTokenAndAForcedRefreshStoresTheNewToken)
{
    std::string tokenAtReport;
    ASSERT_EQ(Run([&](auto done) {
        manager->Login(
            [&, done](Results result) {
                tokenAtReport = Core::preferences->Get(Key::OAUTH_TOKEN);
                done(result);
            },
            Games("p7"));
    }),
        Results::SIGN_IN_SUCCESS);
    EXPECT_FALSE(tokenAtReport.empty());
    // A provider account counts as registered, while the anonymous one in the test above does not.
    EXPECT_TRUE(Core::preferences->GetBool(Key::IS_REGISTERED_USER));

    const std::string before = Core::preferences->Get(Key::OAUTH_TOKEN);
    // With the backend refusing, the refresh has to report an error and leave the token from the
    // sign-in in place.
    local->SetFailure(AuthOperation::REFRESH_TOKEN, AuthErrorCode::NETWORK_REQUEST_FAILED);
    EXPECT_EQ(Run([&](auto done) { manager->RefreshAuthToken(done); }), Results::UNKNOWN_ERROR);
    // Compared as a flag: a failure must not print the token.
    EXPECT_TRUE(Core::preferences->Get(Key::OAUTH_TOKEN) == before);
}

TEST_F(UserManagerTest, ASignInWithoutATokenIsAFailure)
{
    // Two ways to have no token: a successful answer with an empty string, and a failed answer.
    // Both must end the same way, although the backend itself accepts the sign-in.
    for (const auto& answer :
        {platform::Result<std::string>(std::string()), platform::Result<std::string>::Fail("no")}) {
        auth->tokenAnswer = answer;
        // The first round leaves an account signed in although its logins were reported as
        // failures, so the second round has to log out first.
        if (manager->ExistsUser()) manager->Logout();
        EXPECT_EQ(Run([&](auto done) { manager->LoginWithAnonymousUser(done); }), Results::UNKNOWN_ERROR);
        EXPECT_TRUE(Core::preferences->Get(Key::OAUTH_TOKEN).empty());
        EXPECT_EQ(Run([&](auto done) { manager->Login(done, Games("p2")); }), Results::UNKNOWN_ERROR);
        // Run expects this report in a later step, so an account is still there: a refresh without
        // one reports during the call.
        EXPECT_EQ(Run([&](auto done) { manager->RefreshAuthToken(done); }), Results::UNKNOWN_ERROR);
    }
}

TEST_F(UserManagerTest, LogoutClearsTheStoredTokenAndTheAccount)
{
    SignInAnonymously();
    const std::string uid = Core::preferences->Get(Key::USER_ID);
    manager->Logout();
    EXPECT_FALSE(manager->IsLogged());
    EXPECT_TRUE(Core::preferences->Get(Key::OAUTH_TOKEN).empty());
    // The user id stays stored after a logout; only the token is cleared.
    EXPECT_EQ(Core::preferences->Get(Key::USER_ID), uid);
    // The token is gone as soon as Logout returns, but the game data's user may be cleared in a
    // later step, so this waits for it.
    EXPECT_TRUE(testsupport::PumpFramesUntil(app, [] { return Core::GameData->User == nullptr; }));
    testsupport::PumpFramesUntil(
        app, [] { return false; }, 3);
    // Checked again after more frames, as a late step of the sign-in or the logout must not store
    // a token again.
    EXPECT_TRUE(Core::preferences->Get(Key::OAUTH_TOKEN).empty());
}

TEST_F(UserManagerTest, AProviderSignInRetriesAMissingAccountOnceAndReportsADisabledOne)
{
    for (const auto code : {AuthErrorCode::USER_NOT_FOUND, AuthErrorCode::USER_DISABLED}) {
        // Each round counts its own attempts.
        auth->credentialSignIns = 0;
        // The failure stays set, so the retry for a missing account fails as well and the final
        // report is still USER_NOT_FOUND.
        local->SetFailure(AuthOperation::SIGN_IN_WITH_CREDENTIAL, code);
        std::vector<std::pair<bool, Results>> reports;
        manager->SignInWithProvider(Games("p3"), [&](bool ok, Results result) { reports.emplace_back(ok, result); });
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return !reports.empty(); }));
        // More frames after the first report, so that a second report or a further retry would be
        // noticed.
        testsupport::PumpFramesUntil(
            app, [] { return false; }, 5);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].first);
        EXPECT_EQ(static_cast<int>(reports[0].second),
            static_cast<int>(code == AuthErrorCode::USER_NOT_FOUND ? Results::USER_NOT_FOUND : Results::USER_DISABLED));
        // USER_NOT_FOUND gives two attempts, the first and one retry. USER_DISABLED is reported
        // after a single one.
        EXPECT_EQ(auth->credentialSignIns, code == AuthErrorCode::USER_NOT_FOUND ? 2 : 1);
    }
}

TEST_F(UserManagerTest, TheUsernameFallsBackToTheEmailThenTheClub)
{
    // Neither an account nor a club is there yet, so the name is empty.
    EXPECT_EQ(manager->GetUsername(), "");
    EXPECT_FALSE(manager->HasProvider());
    Core::GameData->Team = std::make_shared<TeamModel>();
    Core::GameData->Team->Name = "Riverside";
    EXPECT_EQ(manager->GetUsername(), "Riverside");
    // There is no account to link to, so this signs in and reports SIGN_IN_SUCCESS rather than
    // LINK_ACCOUNT_SUCCESS. The club's name is still set, so the email in the next check shows
    // that it goes before the club.
    ASSERT_EQ(Run([&](auto done) {
        manager->LinkProvider(done, AuthCredential::FromSocialAccessToken("p9", "access", "p9@example.org"));
    }),
        Results::SIGN_IN_SUCCESS);
    EXPECT_EQ(manager->GetUsername(), "p9@example.org");
    EXPECT_TRUE(manager->HasProvider());
    EXPECT_FALSE(manager->IsAnonymous());
    EXPECT_EQ(manager->GetPictureUrl(), "");
}

} // namespace

namespace {

// The base fixture's manager stays alive beside the development one, and both work on the same
// auth service and preferences.
class EditorUserManagerTest : public UserManagerTest {
protected:
    // Takes only the password, so a test can give a wrong one. The account itself has to be added
    // to the backend's book by the test.
    std::shared_ptr<EditorUserManagerImpl> Editor(const std::string& password)
    {
        auto editor
            = std::make_shared<EditorUserManagerImpl>(EditorUserManagerImpl::DevelopmentAccount{"dev@example.test",
                                                          password, "Dev Coach", "https://pic.test/d.png"},
                [this] { return auth; });
        editor->Initialize();
        return editor;
    }
};

TEST_F(EditorUserManagerTest, EverySignInIsTheDevelopmentAccountAndNothingElseChangesIt)
{
    local->Book().AddPasswordAccount("dev@example.test", "dev-secret");
    auto editor = Editor("dev-secret");
    // Even an anonymous login ends in the development account, which is why IsAnonymous is false
    // afterwards.
    ASSERT_EQ(Run([&](auto done) { editor->LoginWithAnonymousUser(done); }), Results::SIGN_IN_SUCCESS);
    EXPECT_TRUE(editor->IsLogged());
    EXPECT_FALSE(editor->IsAnonymous());
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->email, "dev@example.test");
    EXPECT_FALSE(Core::preferences->Get(Key::OAUTH_TOKEN).empty());
    // The book was given just an email and a password, so the name and picture come from the
    // DevelopmentAccount.
    EXPECT_EQ(editor->GetUsername(), "Dev Coach");
    EXPECT_EQ(editor->GetPictureUrl(), "https://pic.test/d.png");
    EXPECT_TRUE(editor->ExistsUser());
    EXPECT_TRUE(editor->HasProvider());

    // Linking, unlinking and deleting are not for the development account: nothing happens.
    int reports = 0;
    editor->LinkProvider([&](Results) { ++reports; }, AuthCredential::FromEmailPassword("x@example.test", "y"));
    editor->UnlinkProvider([&](Results) { ++reports; }, "password");
    editor->DeleteUser([&](Results) { ++reports; });
    // A report would normally come in a later step, so frames must pass before the count of 0
    // means anything.
    testsupport::PumpFramesUntil(
        app, [] { return false; }, 5);
    EXPECT_EQ(reports, 0);
    ASSERT_TRUE(auth->CurrentUser());

    std::vector<bool> completed;
    editor->LogoutCompleted = [&](bool done) { completed.push_back(done); };
    editor->Logout();
    // The second logout finds nobody signed in and must not call LogoutCompleted again, so the
    // list holds a single true.
    editor->Logout();
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_FALSE(editor->IsLogged());
    EXPECT_TRUE(Core::preferences->Get(Key::OAUTH_TOKEN).empty());
}

TEST_F(UserManagerTest, ASignedInAccountNamesTheCrashReportsButTheDevelopmentOneDoesNot)
{
    SignInAnonymously();
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(platform::services::CrashReporter::UserId(), auth->CurrentUser()->uid);

    // The id set by the first sign-in would otherwise still be there at the end and hide whether
    // the development sign-in set one.
    platform::services::CrashReporter::ForgetUserId();
    // This manager listens on the same auth service and could itself name the next account in the
    // crash reports, so it goes before the development sign-in.
    manager.reset();
    auth->SignOut();
    local->Book().AddPasswordAccount("dev@example.test", "dev-secret");
    auto editor = std::make_shared<EditorUserManagerImpl>(
        EditorUserManagerImpl::DevelopmentAccount{"dev@example.test", "dev-secret", "Dev", ""},
        [this] { return auth; });
    editor->Initialize();
    ASSERT_EQ(Run([&](auto done) { editor->LoginWithAnonymousUser(done); }), Results::SIGN_IN_SUCCESS);
    EXPECT_EQ(platform::services::CrashReporter::UserId(), "");
}

TEST_F(EditorUserManagerTest, AWrongDevelopmentPasswordIsAFailure)
{
    local->Book().AddPasswordAccount("dev@example.test", "dev-secret");
    // The book holds "dev-secret", so the sign-in with this password is refused. The credential
    // handed to Login does not change that.
    auto editor = Editor("not-it");
    EXPECT_EQ(Run([&](auto done) { editor->Login(done, AuthCredential::FromSocialAccessToken("player", "ignored")); }),
        Results::UNKNOWN_ERROR);
    EXPECT_FALSE(editor->IsLogged());
}

TEST_F(EditorUserManagerTest, OnlyADevelopmentAccountInTheSettingsSelectsIt)
{
    // Looks at the manager that the locator picks, not the fixture's own. Without a development
    // email in the settings it must be the usual one.
    Core::ResetCore();
    EXPECT_FALSE(std::dynamic_pointer_cast<EditorUserManagerImpl>(Core::userManager));
    const auto settingsFile = SettingsFile();
    std::filesystem::create_directories(settingsFile.parent_path());
    // The stream is a temporary that closes with this statement, so the settings are written out
    // before the next ResetCore reads them.
    std::ofstream(settingsFile) << R"({"development_account_email": "dev@example.test"})";
    Core::ResetCore();
    // A production build keeps the usual manager even with the email in its settings.
    EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<EditorUserManagerImpl>(Core::userManager)), !CLUB_PRODUCTION);
}

} // namespace
