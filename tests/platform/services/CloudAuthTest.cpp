/*
 * Runs the sign-in client against two backends, a fake HTTP service and a local account file, and
 * expects the same behaviour from both. The fixture gives client, backend and service one
 * adjustable time and a fresh folder, and a test replaces the client to play a restart. Calls
 * answer later, on the test's own thread, while frames are pumped: a test starts a call, waits on
 * a slot and then looks at the account, the token store, the files or the logged requests. Suites
 * for one backend and plain tests for error names and ID tokens follow.
 */
#include "support/FakeAuthService.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AuthWire.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/IdToken.h"
#include "platform/services/LocalAuthBackend.h"
#include "platform/services/RestAuthBackend.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/ReadWholeFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace platform::services;
using namespace std::chrono_literals;

namespace {

// The test parameter: which backend NewAuth builds, and through which door Fail and Disable reach
// it.
enum class Kind { REST, LOCAL };

// GoogleTest finds this function through the namespace of Kind and uses it to print the parameter
// in failure messages.
void PrintTo(Kind kind, std::ostream* out)
{
    *out << (kind == Kind::REST ? "REST" : "LOCAL");
}

// Supplies the last part of the generated test names, which GoogleTest restricts to letters,
// digits and underscores.
std::string KindName(const ::testing::TestParamInfo<Kind>& info)
{
    return info.param == Kind::REST ? "Rest" : "Local";
}

// Holds the answer of one call and the thread it came on. The function made by Fill keeps a
// pointer to the slot, so the slot must stay in place until the call has answered.
template <typename T>
struct Slot {
    std::optional<platform::Result<T>> result;
    std::thread::id thread;

    std::function<void(const platform::Result<T>&)> Fill()
    {
        return [this](const platform::Result<T>& value) {
            result.emplace(value);
            thread = std::this_thread::get_id();
        };
    }
};

// AuthErrorCodeOf returns nothing for a cancellation, which is the client's own code and not one
// of the service. It is therefore recognised here first, so that tests can compare it like the
// others.
std::optional<AuthErrorCode> CodeOf(const platform::Error& error)
{
    if (error.code == static_cast<int>(AuthErrorCode::CANCELLED)) {
        return AuthErrorCode::CANCELLED;
    }
    return AuthErrorCodeOf(error);
}

// Shared ground of the suites. Its helpers hide which backend is in use, so one test body can
// serve both kinds.
class CloudAuthTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so it needs a string it may
        // change, and the final path is read from that string afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "club-auth-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "data";
        std::filesystem::create_directories(folder);
        tokens = std::make_shared<platform::storage::FileCredentialStore>(root / "secrets");
        fake.Attach(server);
        server.Start();
        // The client comes last: the REST backend needs the address of the started server, and
        // both kinds need the folder and the token store.
        auth = NewAuth();
    }
    void TearDown() override
    {
        // The client goes first, then the pool's remaining tasks finish, and only then do the
        // server and the folder disappear. In another order a task still at work could meet a
        // stopped server or write into the deleted folder.
        auth.reset();
        app.GetTaskPool().WaitIdle();
        server.Stop();
        std::error_code ignored;
        // This overload reports through the error code and does not throw, so a failed clean-up
        // does not fail the test.
        std::filesystem::remove_all(root, ignored);
    }

    // A new client on the same data folder and token store, as after a restart.
    std::unique_ptr<CloudAuth> NewAuth()
    {
        std::unique_ptr<IAuthBackend> backend;
        if (GetParam() == Kind::REST) {
            backend = std::make_unique<RestAuthBackend>(fake.BaseUrl(server), http);
        } else {
            // Work left by the former client may still be writing the account file. Waiting for it
            // lets the new backend read a finished file.
            app.GetTaskPool().WaitIdle();
            auto made = std::make_unique<LocalAuthBackend>(folder / "accounts.json", [this] { return now.load(); });
            // The raw pointer serves the failure switch and the account book, while the client
            // owns the backend. It is valid only as long as the client made here lives, so it is
            // set anew with every local client.
            local = made.get();
            backend = std::move(made);
        }
        // The name "test" decides under which entry the refresh token is kept; StoredRefreshToken
        // has to ask with the same one. The clock turns the shared seconds into a time point, so
        // the client and a local backend agree on expiry.
        return std::make_unique<CloudAuth>(std::move(backend), tokens, folder, "test",
            [this] { return std::chrono::system_clock::time_point(std::chrono::seconds(now.load())); });
    }

    // Moves the client's time and the fake service's time together. If only one moved, a token
    // could be expired for one side and still valid for the other.
    void Advance(std::chrono::seconds by)
    {
        now += by.count();
        fake.Advance(by);
    }

    // Makes one operation fail with the given code until it is called again with nothing, which
    // clears the failure.
    void Fail(AuthOperation operation, std::optional<AuthErrorCode> code)
    {
        if (GetParam() == Kind::REST) {
            code ? fake.Fail(operation, *code) : fake.ClearFailure(operation);
        } else {
            local->SetFailure(operation, code);
        }
    }

    // Disables the account on the backend's side without telling the client, as an administrator
    // would.
    void Disable(const std::string& uid)
    {
        if (GetParam() == Kind::REST) {
            fake.DisableAccount(uid);
        } else {
            local->Book().SetDisabled(uid, true);
        }
    }

    template <typename T>
    platform::Result<T> Await(Slot<T>& slot)
    {
        // A filled slot here means that the callback ran inside the call, or that the slot was
        // used before. A slot used a second time must therefore be reset first.
        EXPECT_FALSE(slot.result.has_value()) << "answered during the call";
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return slot.result.has_value(); }));
        // When the pumping ends without an answer, the caller gets an ordinary failed result and
        // never reads an empty slot.
        if (!slot.result) {
            return platform::Result<T>::Fail("no answer");
        }
        // The test thread pumps the frames, so an equal id proves that the callback ran in a frame
        // and not on a worker.
        EXPECT_EQ(slot.thread, std::this_thread::get_id());
        return *slot.result;
    }

    platform::Result<CloudUser> SignInAnonymously()
    {
        Slot<CloudUser> slot;
        auth->SignInAnonymously(slot.Fill());
        return Await(slot);
    }

    // With force false a token that is still valid may be returned; with force true a new one must
    // be fetched.
    platform::Result<std::string> IdTokenOf(bool force)
    {
        Slot<std::string> slot;
        auth->GetIdToken(force, slot.Fill());
        return Await(slot);
    }

    // Returns nothing when no token is stored. A failed read also returns nothing but is recorded
    // as a test failure first, so it cannot pass for an empty store.
    std::optional<std::string> StoredRefreshToken()
    {
        auto read = tokens->Read(CloudAuth::RefreshTokenName("test"));
        EXPECT_TRUE(read) << read.GetError().message;
        return read ? *read : std::nullopt;
    }

    // Counts by exact path over the requests the server has logged. The count runs through the
    // whole test, so a test that needs the effect of one step compares before and after. With the
    // local backend it stays 0.
    std::size_t Requests(AuthOperation operation) const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.path == "/auth" + std::string(AuthOperationPath(operation)) ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the application, declared first, outlives the
    // client and the HTTP client that hand work to it.
    platform::engine::Application app;
    // The HTTP client passes its work to the main thread, which is why answers arrive while frames
    // are pumped and not on a network thread.
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(
        [](std::function<void()> work) { platform::engine::MainThread::Post(std::move(work)); });
    testsupport::FakeGameServer server;
    testsupport::FakeAuthService fake;
    std::filesystem::path root;
    // The data folder; the token store is beside it, as a keyring would be.
    std::filesystem::path folder;
    std::shared_ptr<platform::storage::ICredentialStore> tokens;
    // Seconds since the epoch, starting where the fake service starts. It is atomic so that a
    // backend may read the clock from a worker while the test moves it.
    std::atomic<std::int64_t> now{testsupport::FakeAuthService::START_TIME};
    LocalAuthBackend* local = nullptr;
    // The owner handed over with a listener. The listener counts as long as this object lives, so
    // it is kept for the whole test.
    std::shared_ptr<int> listener = std::make_shared<int>(0);
    std::unique_ptr<CloudAuth> auth;
};

// Walks one account through profile, links, sign-outs and deletion. The steps build on each other:
// the uid from the first sign-in is the measure for whether later sign-ins reach the same account.
TEST_P(CloudAuthTest, EveryOperationChangesTheAccountAsAsked)
{
    const auto anonymous = SignInAnonymously();
    ASSERT_TRUE(anonymous) << anonymous.GetError().message;
    EXPECT_TRUE(anonymous->isAnonymous);
    EXPECT_FALSE(anonymous->uid.empty());
    ASSERT_TRUE(auth->CurrentUser());
    const std::string uid = anonymous->uid;

    // The counterpart of Await for calls that answer without a value. The callback writes to a
    // local variable by reference, so frames are pumped before the function returns.
    const auto done = [this](const std::function<void(ICloudAuth::DoneCallback)>& call) {
        std::optional<platform::Result<>> result;
        call([&](const platform::Result<>& r) { result.emplace(r); });
        EXPECT_FALSE(result) << "answered during the call";
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return result.has_value(); }));
        return result.value_or(platform::Result<>::Fail("no answer"));
    };
    ASSERT_TRUE(done([&](auto cb) { auth->UpdateProfile({"Ann", "https://pictures.test/ann.png"}, cb); }));
    ASSERT_TRUE(done([&](auto cb) { auth->UpdateEmail("ann@example.test", cb); }));
    // Reload fetches the account again, so the values below come from the backend and not merely
    // from what the client noted during the updates.
    ASSERT_TRUE(done([&](auto cb) { auth->Reload(cb); }));
    EXPECT_EQ(auth->CurrentUser()->displayName, "Ann");
    EXPECT_EQ(auth->CurrentUser()->photoUrl, "https://pictures.test/ann.png");
    EXPECT_EQ(auth->CurrentUser()->email, "ann@example.test");
    // The photo is optional in this call, and leaving it out means no change.
    ASSERT_TRUE(done([&](auto cb) { auth->UpdateProfile({"", std::nullopt}, cb); }));
    EXPECT_EQ(auth->CurrentUser()->displayName, "");
    EXPECT_EQ(auth->CurrentUser()->photoUrl, "https://pictures.test/ann.png") << "a photo not given is kept";

    Slot<CloudUser> linked;
    // Linking turns the anonymous account into a lasting one in place: the uid must stay, while
    // the anonymous flag goes and the provider appears.
    auth->LinkWithCredential(AuthCredential::FromSocialAccessToken("player-1", "access"), linked.Fill());
    ASSERT_TRUE(Await(linked)) << linked.result->GetError().message;
    EXPECT_EQ((*linked.result)->uid, uid);
    EXPECT_FALSE((*linked.result)->isAnonymous);
    EXPECT_EQ((*linked.result)->providers, std::vector<LinkedProvider>{{AuthCredential::SOCIAL_NETWORK}});

    Slot<CloudUser> unlinked;
    auth->Unlink(AuthCredential::SOCIAL_NETWORK, unlinked.Fill());
    ASSERT_TRUE(Await(unlinked));
    EXPECT_TRUE(auth->CurrentUser()->providers.empty());

    Slot<CloudUser> password;
    // The same e-mail and password are used to sign in after the sign-out, which proves that the
    // link was kept with the account and not with the session.
    auth->LinkWithCredential(AuthCredential::FromEmailPassword("ann@example.test", "secret-pw"), password.Fill());
    ASSERT_TRUE(Await(password));

    auth->SignOut();
    EXPECT_FALSE(auth->CurrentUser());
    Slot<CloudUser> again;
    auth->SignInWithEmailAndPassword("ann@example.test", "secret-pw", again.Fill());
    ASSERT_TRUE(Await(again));
    EXPECT_EQ((*again.result)->uid, uid);

    auth->SignOut();
    Slot<CloudUser> games;
    // This player is unknown to the backend, so signing in creates an account. The second sign-in
    // sends a different code for the same player and must find that account: the player id
    // decides, not the code.
    auth->SignInWithCredential(AuthCredential::FromGamesServerAuthCode("player-2", "code"), games.Fill());
    ASSERT_TRUE(Await(games));
    EXPECT_NE((*games.result)->uid, uid) << "a new provider account is a new account";
    Slot<CloudUser> gamesAgain;
    auth->SignOut();
    auth->SignInWithCredential(AuthCredential::FromGamesServerAuthCode("player-2", "other-code"), gamesAgain.Fill());
    ASSERT_TRUE(Await(gamesAgain));
    EXPECT_EQ((*gamesAgain.result)->uid, (*games.result)->uid);

    std::optional<platform::Result<AuthCredential>> platformGames;
    // Only makes a credential and signs nobody in. The session before it is left afterwards by an
    // explicit sign-out, and the credential stays usable.
    auth->CredentialFromPlatformGamesSignIn(
        "player-3", "signature", [&](const platform::Result<AuthCredential>& c) { platformGames.emplace(c); });
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return platformGames.has_value(); }));
    ASSERT_TRUE(*platformGames);
    auth->SignOut();
    Slot<CloudUser> viaPlatform;
    // The two stars unwrap first the optional and then the result inside it.
    auth->SignInWithCredential(**platformGames, viaPlatform.Fill());
    ASSERT_TRUE(Await(viaPlatform));
    EXPECT_EQ(auth->CurrentUser()->providers, std::vector<LinkedProvider>{{AuthCredential::PLATFORM_GAMES}});
    auth->SignOut();
    // The slot still holds the answer of the earlier sign-in, which Await would take for an answer
    // given during the call.
    gamesAgain.result.reset();
    auth->SignInWithCredential(AuthCredential::FromGamesServerAuthCode("player-2", "code"), gamesAgain.Fill());
    ASSERT_TRUE(Await(gamesAgain));

    // Deletes the account of player-2, which was signed in just above. The same credential must
    // then lead to a new uid, not back to the old account.
    ASSERT_TRUE(done([&](auto cb) { auth->DeleteUser(cb); }));
    EXPECT_FALSE(auth->CurrentUser());
    Slot<CloudUser> deleted;
    auth->SignInWithCredential(AuthCredential::FromGamesServerAuthCode("player-2", "code"), deleted.Fill());
    ASSERT_TRUE(Await(deleted));
    EXPECT_NE((*deleted.result)->uid, (*games.result)->uid) << "the deleted account came back";
}

TEST_P(CloudAuthTest, TheTestSwitchFailsEachOperationWithTheCodeAsked)
{
    using Call = std::function<std::optional<platform::Error>()>;
    // Turns a call that yields a user into one that yields its error, or nothing on success, so
    // that calls of different kinds fit into one table. The inner function copies the call,
    // because the outer parameter is gone by the time the table is run.
    const auto user = [this](const std::function<void(ICloudAuth::UserCallback)>& call) -> Call {
        return [this, call] {
            Slot<CloudUser> slot;
            call(slot.Fill());
            const auto result = Await(slot);
            return result ? std::nullopt : std::optional(result.GetError());
        };
    };
    const auto done = [this](const std::function<void(ICloudAuth::DoneCallback)>& call) -> Call {
        return [this, call] {
            std::optional<platform::Result<>> result;
            call([&](const platform::Result<>& r) { result.emplace(r); });
            EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return result.has_value(); }));
            // A call that never answered also gives nothing, which the loop reports as not having
            // failed, besides the failure recorded above.
            return result && !*result ? std::optional(result->GetError()) : std::nullopt;
        };
    };
    const auto social = AuthCredential::FromSocialAccessToken("player-9", "access");
    // Sign-in with a credential appears four times with different codes, so a backend that reports
    // one fixed code for an operation would not pass.
    const struct {
        AuthOperation operation;
        AuthErrorCode code;
        Call call;
    } cases[] = {
        {AuthOperation::SIGN_UP_ANONYMOUSLY, AuthErrorCode::OPERATION_NOT_ALLOWED,
            user([&](auto cb) { auth->SignInAnonymously(cb); })},
        {AuthOperation::SIGN_IN_WITH_CREDENTIAL, AuthErrorCode::INVALID_CREDENTIAL,
            user([&](auto cb) { auth->SignInWithCredential(social, cb); })},
        {AuthOperation::SIGN_IN_WITH_CREDENTIAL, AuthErrorCode::USER_DISABLED,
            user([&](auto cb) { auth->SignInWithCredential(social, cb); })},
        {AuthOperation::SIGN_IN_WITH_CREDENTIAL, AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS,
            user([&](auto cb) { auth->SignInWithCredential(social, cb); })},
        {AuthOperation::SIGN_IN_WITH_CREDENTIAL, AuthErrorCode::USER_NOT_FOUND,
            user([&](auto cb) { auth->SignInWithCredential(social, cb); })},
        {AuthOperation::SIGN_IN_WITH_PASSWORD, AuthErrorCode::TOO_MANY_REQUESTS,
            user([&](auto cb) { auth->SignInWithEmailAndPassword("a@b.test", "pw", cb); })},
        {AuthOperation::LINK, AuthErrorCode::CREDENTIAL_ALREADY_IN_USE,
            user([&](auto cb) { auth->LinkWithCredential(social, cb); })},
        {AuthOperation::UNLINK, AuthErrorCode::NO_SUCH_PROVIDER,
            user([&](auto cb) { auth->Unlink(AuthCredential::SOCIAL_NETWORK, cb); })},
        {AuthOperation::UPDATE_PROFILE, AuthErrorCode::FAILURE, done([&](auto cb) {
             auth->UpdateProfile({"Bea", std::nullopt}, cb);
         })},
        {AuthOperation::UPDATE_EMAIL, AuthErrorCode::EMAIL_ALREADY_IN_USE,
            done([&](auto cb) { auth->UpdateEmail("bea@example.test", cb); })},
        {AuthOperation::LOOKUP, AuthErrorCode::USER_NOT_FOUND, done([&](auto cb) { auth->Reload(cb); })},
        {AuthOperation::DELETE, AuthErrorCode::NETWORK_REQUEST_FAILED, done([&](auto cb) { auth->DeleteUser(cb); })},
        {AuthOperation::REFRESH_TOKEN, AuthErrorCode::USER_TOKEN_EXPIRED,
            [this]() -> std::optional<platform::Error> {
                // Forced, because an unforced call may return the token at hand without reaching
                // the operation that is set to fail.
                const auto token = IdTokenOf(true);
                return token ? std::nullopt : std::optional(token.GetError());
            }},
    };
    // Linking, unlinking, the updates and the token all need an account; without one they would
    // fail for that reason and not with the code under test.
    ASSERT_TRUE(SignInAnonymously());
    for (const auto& c : cases) {
        const std::string name(AuthErrorCodeName(c.code));
        // The failure is set just before the call and cleared just after its answer, so no row is
        // disturbed by the one before it.
        Fail(c.operation, c.code);
        const auto error = c.call();
        Fail(c.operation, std::nullopt);
        ASSERT_TRUE(error) << name << " did not fail";
        EXPECT_EQ(CodeOf(*error), c.code) << name << ": " << error->message;
        // None of these failures may end the session, not even a disabled user or an expired
        // refresh token. The rows below also need the account to be there.
        ASSERT_TRUE(auth->CurrentUser()) << name << " lost the account";
    }
    EXPECT_TRUE(IdTokenOf(true)) << "a cleared switch leaves the operation working";
}

TEST_P(CloudAuthTest, TheServiceRefusesWhatItMust)
{
    // Gives nothing on success and the code on failure, so a row that must succeed is written with
    // an empty code.
    const auto code = [this](const std::function<void(ICloudAuth::UserCallback)>& call) {
        Slot<CloudUser> slot;
        call(slot.Fill());
        const auto result = Await(slot);
        return result ? std::nullopt : CodeOf(result.GetError());
    };
    // An account under a password, one under a social credential with an e-mail.
    ASSERT_TRUE(SignInAnonymously());
    // The account for the password rows: an anonymous one that receives an e-mail and a password
    // and is then left.
    ASSERT_EQ(code([&](auto cb) {
        auth->LinkWithCredential(AuthCredential::FromEmailPassword("cat@example.test", "meow"), cb);
    }),
        std::nullopt);
    auth->SignOut();
    ASSERT_EQ(code([&](auto cb) {
        auth->SignInWithCredential(AuthCredential::FromSocialAccessToken("s-1", "access", "dog@example.test"), cb);
    }),
        std::nullopt);
    // Kept so that this account can be disabled at the end, when the client no longer has it as
    // its current user.
    const std::string socialUid = auth->CurrentUser()->uid;
    auth->SignOut();

    // The order of the rows matters. Nobody is signed in until the row about a credential of
    // another account signs in anonymously, so the row that links without an account must come
    // before it. The rows after it use that anonymous account, and the second link of a provider
    // is refused because the first one succeeded.
    const struct {
        const char* name;
        std::function<void(ICloudAuth::UserCallback)> call;
        std::optional<AuthErrorCode> code;
    } cases[] = {
        {"wrong password", [&](auto cb) { auth->SignInWithEmailAndPassword("cat@example.test", "woof", cb); },
            AuthErrorCode::WRONG_PASSWORD},
        {"unknown e-mail", [&](auto cb) { auth->SignInWithEmailAndPassword("eel@example.test", "x", cb); },
            AuthErrorCode::USER_NOT_FOUND},
        {"no e-mail", [&](auto cb) { auth->SignInWithEmailAndPassword("", "x", cb); }, AuthErrorCode::INVALID_EMAIL},
        {"e-mail under other credentials",
            [&](auto cb) {
                // The e-mail already belongs to the account made with s-1, and s-2 is a different
                // social user. The backend must refuse and neither join the two accounts nor
                // create a second one under that e-mail.
                auth->SignInWithCredential(
                    AuthCredential::FromSocialAccessToken("s-2", "access", "dog@example.test"), cb);
            },
            AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS},
        {"incomplete credential",
            [&](auto cb) {
                // Built by hand with its last fields left out, which the factory functions used
                // elsewhere would fill.
                auth->SignInWithCredential({AuthCredential::SOCIAL_NETWORK, "s-3", "", ""}, cb);
            },
            AuthErrorCode::INVALID_CREDENTIAL},
        {"link without an account",
            [&](auto cb) { auth->LinkWithCredential(AuthCredential::FromSocialAccessToken("s-4", "a"), cb); },
            AuthErrorCode::NO_SIGNED_IN_USER},
        {"credential of another account",
            [&](auto cb) {
                // The link starts inside the sign-in's callback, so both calls answer within one
                // row. The callback is copied into the lambda and still reaches the slot that the
                // caller is waiting on.
                auth->SignInAnonymously([this, cb](const auto&) {
                    auth->LinkWithCredential(AuthCredential::FromSocialAccessToken("s-1", "access"), cb);
                });
            },
            AuthErrorCode::CREDENTIAL_ALREADY_IN_USE},
        {"provider linked twice",
            [&](auto cb) { auth->LinkWithCredential(AuthCredential::FromGamesServerAuthCode("g-9", "c"), cb); },
            std::nullopt},
        {"provider linked twice, again",
            [&](auto cb) { auth->LinkWithCredential(AuthCredential::FromGamesServerAuthCode("g-10", "c"), cb); },
            AuthErrorCode::PROVIDER_ALREADY_LINKED},
        {"unlink of a provider not linked", [&](auto cb) { auth->Unlink(AuthCredential::SOCIAL_NETWORK, cb); },
            AuthErrorCode::NO_SUCH_PROVIDER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(code(c.call), c.code) << c.name;
    }

    auth->SignOut();
    // A disabled account must refuse a credential that worked at the start of this test.
    Disable(socialUid);
    EXPECT_EQ(
        code([&](auto cb) { auth->SignInWithCredential(AuthCredential::FromSocialAccessToken("s-1", "access"), cb); }),
        AuthErrorCode::USER_DISABLED);
    // The refused sign-in left nobody signed in, so asking for a token must fail for want of a
    // user.
    EXPECT_EQ(CodeOf(IdTokenOf(false).GetError()), AuthErrorCode::NO_SIGNED_IN_USER);
}

TEST_P(CloudAuthTest, AnExpiredIdTokenIsRefreshedWithTheStoredRefreshToken)
{
    ASSERT_TRUE(SignInAnonymously());
    const auto first = IdTokenOf(false);
    ASSERT_TRUE(first);
    ASSERT_TRUE(IdToken::ReadUnverified(*first));
    // The lifetime is read from the token's own times. The advance by 3600 seconds below lands
    // exactly on the expiry.
    EXPECT_EQ(IdToken::ReadUnverified(*first)->expiresAt - IdToken::ReadUnverified(*first)->issuedAt, 3600);
    EXPECT_EQ(IdTokenOf(false).ValueOr(""), *first) << "a valid token is handed out as it is";
    EXPECT_EQ(Requests(AuthOperation::REFRESH_TOKEN), 0u);

    int notices = 0;
    // Added after the sign-in, so the first token's notice is not counted and the single notice
    // below belongs to the refresh.
    auth->AddTokenListener(listener, [&] { ++notices; });
    // Moves the clock to the very second of expiry and not past it: a token is already invalid at
    // its expiry time.
    Advance(3600s);
    if (GetParam() == Kind::REST) {
        EXPECT_FALSE(fake.VerifyIdToken(*first)) << "the service still takes the expired token";
    }
    // Two readers of an expired token share one refresh.
    Slot<std::string> a;
    // Both calls are made before any frame is pumped, so the second finds the first refresh still
    // under way.
    Slot<std::string> b;
    auth->GetIdToken(false, a.Fill());
    auth->GetIdToken(false, b.Fill());
    const auto second = Await(a);
    ASSERT_TRUE(second) << second.GetError().message;
    // Only the first slot was awaited. The second must be filled as well without further frames,
    // because one answer serves both readers.
    ASSERT_TRUE(b.result);
    EXPECT_EQ(b.result->ValueOr(""), *second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(notices, 1);
    if (GetParam() == Kind::REST) {
        // The local backend sends no requests, so the count and the request body can be checked
        // with the service alone.
        EXPECT_EQ(Requests(AuthOperation::REFRESH_TOKEN), 1u);
        EXPECT_TRUE(fake.VerifyIdToken(*second));
        // The refresh is the latest request. Its body must hold the token from the store, and the
        // fallback "?" only keeps the search valid if the store is empty.
        const auto sent = server.Requests().back();
        EXPECT_NE(sent.body.find(StoredRefreshToken().value_or("?")), std::string::npos);
    }

    // Forced, a token still valid is replaced too; an operation after expiry refreshes first.
    Advance(1s);
    // The clock has moved by one second, so the new token carries another issue time and can be
    // told from the one before.
    const auto forced = IdTokenOf(true);
    ASSERT_TRUE(forced);
    EXPECT_NE(*forced, *second);
    // Puts the forced token one second past its end. Reload can succeed only with a new token,
    // which the test does not ask for itself.
    Advance(3601s);
    std::optional<platform::Result<>> reloaded;
    auth->Reload([&](const platform::Result<>& r) { reloaded.emplace(r); });
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return reloaded.has_value(); }));
    EXPECT_TRUE(*reloaded) << reloaded->GetError().message;
}

TEST_P(CloudAuthTest, TheRefreshTokenLivesOnlyInTheTokenStoreAndGoesWithTheSignOut)
{
    // Capturing starts before the sign-in and a forced refresh, the two steps that handle the
    // refresh token, so log lines from both are in the text.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SignInAnonymously());
    ASSERT_TRUE(IdTokenOf(true));
    // Pool tasks may still write to the log or the folder. They must be done before the log is
    // taken and the files are searched.
    app.GetTaskPool().WaitIdle();
    const std::string log = testing::internal::GetCapturedStderr();
    const auto refresh = StoredRefreshToken();
    ASSERT_TRUE(refresh);
    // An empty text would be found in every file and in the log, so the searches below need a
    // token with content.
    ASSERT_FALSE(refresh->empty());
    EXPECT_EQ(log.find(*refresh), std::string::npos);
    // Searches the files under the data folder. The token store lies beside that folder, not in
    // it, so a hit here is a leak and not the store itself.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            const auto text = platform::storage::ReadWholeFile(entry.path()).ValueOr("");
            EXPECT_EQ(text.find(*refresh), std::string::npos) << entry.path();
        }
    }

    // A restart finds the account and its refresh token and asks for a fresh ID token.
    const std::string uid = auth->CurrentUser()->uid;
    // The new client is built before the old one is destroyed, and the old one did not sign out.
    // What it knows can come only from the state file and the token store.
    auth = NewAuth();
    ASSERT_TRUE(auth->CurrentUser());
    EXPECT_EQ(auth->CurrentUser()->uid, uid);
    EXPECT_TRUE(IdTokenOf(false));

    auth->SignOut();
    // The user, the stored token and the state file are checked without pumping a frame, so the
    // sign-out must clear all three during the call.
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(StoredRefreshToken(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(auth->StateFile()));
    auth = NewAuth();
    EXPECT_FALSE(auth->CurrentUser()) << "a sign-out did not survive the restart";
}

TEST_P(CloudAuthTest, NoticesFollowTheKeptSessionAndPrecedeTheCallback)
{
    std::vector<std::string> heard;
    // Notes who was called together with what is true at that moment: whether a user is set and
    // whether the refresh token is stored. Comparing the list later checks order and state in one
    // go.
    const auto snapshot = [&](const std::string& who) {
        const auto stored = StoredRefreshToken();
        heard.push_back(who + (auth->CurrentUser() ? " in" : " out") + (stored ? " stored" : " none"));
    };
    auth->AddStateListener(listener, [&] { snapshot("state"); });
    auth->AddTokenListener(listener, [&] { snapshot("token"); });
    // The owner is released before anything happens. A listener that was still called would add
    // its word to the list and spoil the comparison.
    auto gone = std::make_shared<int>(0);
    auth->AddStateListener(gone, [&] { heard.push_back("gone"); });
    gone.reset();

    Slot<CloudUser> signedIn;
    auth->SignInAnonymously([&](const platform::Result<CloudUser>& user) {
        // The session must already be complete when the callback runs, after both listeners.
        snapshot("callback");
        // The token is at hand without another request.
        auth->GetIdToken(false, [&](const auto& token) { heard.push_back(token ? "token at hand" : "no token"); });
        // Hands the answer on to the slot, so Await can wait for a call whose callback is written
        // by hand.
        signedIn.Fill()(user);
    });
    ASSERT_TRUE(Await(signedIn));
    // The token asked for inside the callback is answered later, so further frames may be needed
    // until the fourth entry is there.
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return heard.size() == 4; }));
    EXPECT_EQ(
        heard, (std::vector<std::string>{"state in stored", "token in stored", "callback in stored", "token at hand"}));

    // The list is emptied so that the two notices of the sign-out can be counted alone.
    heard.clear();
    auth->SignOut();
    // Listeners run in a later frame, so a caller of SignOut is not entered again by its own
    // listeners. By then the user and the token are already gone, as the entries must show.
    EXPECT_TRUE(heard.empty()) << "notices ran during the call";
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"state out none", "token out none"}));
}

TEST_P(CloudAuthTest, ASignOutCancelsWhatIsUnderWay)
{
    ASSERT_TRUE(SignInAnonymously());
    Slot<std::string> token;
    Slot<CloudUser> linked;
    std::optional<platform::Result<>> reloaded;
    // Three calls of different kinds are started and no frame is pumped before the sign-out, so
    // none of them can have answered yet.
    auth->GetIdToken(true, token.Fill());
    auth->LinkWithCredential(AuthCredential::FromSocialAccessToken("p-5", "access"), linked.Fill());
    auth->Reload([&](const platform::Result<>& r) { reloaded.emplace(r); });
    auth->SignOut();
    // Cancelled calls still answer. A caller that waits for its callback must not be left hanging
    // by a sign-out.
    ASSERT_TRUE(testsupport::PumpFramesUntil(
        app, [&] { return token.result.has_value() && linked.result.has_value() && reloaded.has_value(); }));
    EXPECT_EQ(CodeOf(token.result->GetError()), AuthErrorCode::CANCELLED);
    EXPECT_EQ(CodeOf(linked.result->GetError()), AuthErrorCode::CANCELLED);
    EXPECT_EQ(CodeOf(reloaded->GetError()), AuthErrorCode::CANCELLED);
    // The late answer of the refresh keeps nobody signed in.
    app.GetTaskPool().WaitIdle();
    // The condition is never true, so the pump runs to its limit and gives an answer that is
    // already on its way the chance to arrive. It must not restore the user or store a token
    // again.
    testsupport::PumpFramesUntil(
        app, [] { return false; }, 5);
    EXPECT_FALSE(auth->CurrentUser());
    EXPECT_EQ(StoredRefreshToken(), std::nullopt);
}

TEST_P(CloudAuthTest, OpenTakesTheServiceAtAnAddressAndTheLocalLayerWithoutOne)
{
    const bool rest = GetParam() == Kind::REST;
    // Replaces the client made in SetUp with one from the public entry point, which chooses the
    // backend by whether an address is given.
    auth = CloudAuth::Open(rest ? fake.BaseUrl(server) : "", folder, tokens);
    ASSERT_TRUE(SignInAnonymously());
    app.GetTaskPool().WaitIdle();
    // SetUp signs nobody in, so one sign-up request proves that the service was used, and none
    // that the local layer answered.
    EXPECT_EQ(Requests(AuthOperation::SIGN_UP_ANONYMOUSLY), rest ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(folder / "local_auth_accounts.json"), !rest);
    // The two kinds keep their state under different names, so a session of one is not picked up
    // by the other in the same folder.
    EXPECT_EQ(auth->StateFile().filename(), rest ? "cloud_auth_remote.json" : "cloud_auth_local.json");
    auth.reset();
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudAuthTest, ::testing::Values(Kind::REST, Kind::LOCAL), KindName);

// A suite for behaviour that only the HTTP service has. Tests registered for the base fixture are
// not repeated here, because GoogleTest ties a test to the suite it names.
class CloudAuthRestTest : public CloudAuthTest {
protected:
    // A sign-in answer of the service with the given JSON members.
    static testsupport::FakeResponse Session(const std::string& user, const std::string& idToken,
        const std::string& expiresIn, const std::string& refreshToken = R"("r")")
    {
        // The arguments are raw JSON: the user's members without braces, and the other values with
        // their own quotes. This lets a test send a lifetime as number or text, or a broken
        // escape, without another helper.
        return testsupport::FakeResponse::Json(R"({"user": {)" + user + R"(}, "idToken": )" + idToken
            + R"(, "refreshToken": )" + refreshToken + R"(, "expiresIn": )" + expiresIn + "}");
    }
};

// The service's REST form sends the lifetime as a decimal text.
TEST_P(CloudAuthRestTest, TheTokenLifetimeIsANumberOrADecimalText)
{
    // The lifetimes reach from one second to 86400, a full day, which is the longest accepted: the
    // test of bad answers refuses 86401.
    for (const char* expiresIn : {"3600", R"("3600")", R"("86400")", "1"}) {
        SCOPED_TRACE(expiresIn);
        // Ends the session of the round before, so each lifetime is read from a new sign-up
        // answer.
        auth->SignOut();
        server.Serve("/auth/signUp", Session(R"("uid": "u-1_x")", R"("h.c.s")", expiresIn));
        ASSERT_TRUE(SignInAnonymously());
        // Taken after the sign-in and compared after the token is read. An unchanged count means
        // that the lifetime was understood and the token still counted as valid.
        const std::size_t refreshes = Requests(AuthOperation::REFRESH_TOKEN);
        const auto token = IdTokenOf(false);
        ASSERT_TRUE(token) << token.GetError().message;
        EXPECT_EQ(*token, "h.c.s");
        EXPECT_EQ(Requests(AuthOperation::REFRESH_TOKEN), refreshes) << "the token was taken as expired";
    }
}

TEST_P(CloudAuthRestTest, AHostileAnswerFailsCleanly)
{
    std::string deep;
    // Opens a hundred nested objects and closes none, which tests the depth a reader will follow.
    for (int i = 0; i < 100; ++i) {
        deep += "{\"user\":";
    }
    // Several rows sit just past a limit: the huge text is four bytes over the permitted size, the
    // user id has 129 characters, and the lifetime is a day and one second. Others put control
    // characters, blanks or path parts into values that are later used in headers, requests or
    // names. In the Session rows all but the named value is well formed, so that value is the
    // cause of the refusal.
    const struct {
        const char* name;
        testsupport::FakeResponse answer;
        AuthErrorCode code;
    } cases[] = {
        {"not JSON", testsupport::FakeResponse::NotJson(), AuthErrorCode::FAILURE},
        {"huge", testsupport::FakeResponse::Json("[\"" + std::string(MAX_AUTH_ANSWER_BYTES, 'x') + "\"]"),
            AuthErrorCode::FAILURE},
        {"deep", testsupport::FakeResponse::Json(deep), AuthErrorCode::FAILURE},
        {"truncated", testsupport::FakeResponse::TruncatedJson(R"({"user": {"uid": "u"}, "idToken": "a.b.c"})"),
            AuthErrorCode::FAILURE},
        {"empty ID token",
            testsupport::FakeResponse::Json(R"({"user": {"uid": "u"}, "idToken": "", "refreshToken": "r"})"),
            AuthErrorCode::FAILURE},
        {"no user", testsupport::FakeResponse::Json(R"({"idToken": "a.b.c", "refreshToken": "r"})"),
            AuthErrorCode::FAILURE},
        {"server error", testsupport::FakeResponse::Status(500, "<html>"), AuthErrorCode::FAILURE},
        {"ID token with CR LF", Session(R"("uid": "u")", R"("a.b\r\nX-Evil: 1")", "3600"), AuthErrorCode::FAILURE},
        {"ID token with NUL", Session(R"("uid": "u")", R"("a.b\u0000c")", "3600"), AuthErrorCode::FAILURE},
        {"ID token of blanks", Session(R"("uid": "u")", R"("a b")", "3600"), AuthErrorCode::FAILURE},
        {"refresh token with LF", Session(R"("uid": "u")", R"("a.b.c")", "3600", R"("r\n")"), AuthErrorCode::FAILURE},
        {"user id of a path", Session(R"("uid": "../../../../x\r\n")", R"("a.b.c")", "3600"), AuthErrorCode::FAILURE},
        {"user id too long", Session(R"("uid": ")" + std::string(129, 'u') + "\"", R"("a.b.c")", "3600"),
            AuthErrorCode::FAILURE},
        {"lifetime of 1e30", Session(R"("uid": "u")", R"("a.b.c")", "1e30"), AuthErrorCode::FAILURE},
        {"lifetime of -5", Session(R"("uid": "u")", R"("a.b.c")", "-5"), AuthErrorCode::FAILURE},
        {"lifetime of \"-5\"", Session(R"("uid": "u")", R"("a.b.c")", R"("-5")"), AuthErrorCode::FAILURE},
        {"lifetime of 0", Session(R"("uid": "u")", R"("a.b.c")", "0"), AuthErrorCode::FAILURE},
        {"lifetime over a day", Session(R"("uid": "u")", R"("a.b.c")", "86401"), AuthErrorCode::FAILURE},
        {"lifetime of 2^64 - 1", Session(R"("uid": "u")", R"("a.b.c")", "18446744073709551615"),
            AuthErrorCode::FAILURE},
        {"lifetime not a number", Session(R"("uid": "u")", R"("a.b.c")", R"("3600s")"), AuthErrorCode::FAILURE},
        {"no lifetime",
            testsupport::FakeResponse::Json(R"({"user": {"uid": "u"}, "idToken": "a.b.c", "refreshToken": "r"})"),
            AuthErrorCode::FAILURE},
        {"error of no code", testsupport::FakeResponse::Json(R"({"error": {"code": 7}})", 400), AuthErrorCode::FAILURE},
    };
    for (const auto& c : cases) {
        // Sets the answer for the sign-up path anew in each round; the sign-in that follows
        // receives it.
        server.Serve("/auth/signUp", c.answer);
        const auto result = SignInAnonymously();
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(CodeOf(result.GetError()), c.code) << c.name << ": " << result.GetError().message;
        // A refused answer must leave no trace, even where its refresh token was well formed: no
        // user is set and nothing is stored.
        EXPECT_FALSE(auth->CurrentUser()) << c.name;
        EXPECT_EQ(StoredRefreshToken(), std::nullopt) << c.name;
    }
}

TEST_P(CloudAuthRestTest, TheGameServerChecksTheIdTokenOnlyWhenAsked)
{
    server.Answer("ping", testsupport::FakeResponse::Json("{}"));
    // Sends one request and returns its HTTP status, -1 when the transfer failed and 0 when no
    // answer came. The header is added only when a token is given, so a request without a token
    // has no such header at all.
    const auto status = [this](const std::string& token) {
        auto request = platform::net::HttpRequest::Get(server.ApiUrl() + "?req=ping");
        if (!token.empty()) {
            request.SetHeader("Authorization-Token", token);
        }
        std::optional<long> answered;
        http->Send(std::move(request),
            [&](const platform::net::HttpClient::Outcome& outcome) { answered = outcome ? outcome->statusCode : -1; });
        // The callback writes to a local variable by reference, so the function waits for the
        // answer before it returns.
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return answered.has_value(); }));
        return answered.value_or(0);
    };
    // Asked before the check is switched on, so the 401 answers below come from the check and not
    // from a server that refuses every request.
    EXPECT_EQ(status(""), 200);
    fake.RequireTokenOnApi(server);
    ASSERT_TRUE(SignInAnonymously());
    const auto token = IdTokenOf(false);
    ASSERT_TRUE(token);
    EXPECT_EQ(status(""), 401);
    // One added character must be enough to have the token refused.
    EXPECT_EQ(status(*token + "x"), 401);
    EXPECT_EQ(status(*token), 200);
    // The token was accepted a moment ago and only the time has changed, so the refusal is due to
    // its expiry.
    Advance(3600s);
    EXPECT_EQ(status(*token), 401) << "an expired token was taken";
}

// Runs with the service alone, because these tests replace its answers and read its request log.
INSTANTIATE_TEST_SUITE_P(Backends, CloudAuthRestTest, ::testing::Values(Kind::REST), KindName);

// A suite for the account file, which only the local backend writes.
class CloudAuthLocalTest : public CloudAuthTest {};

TEST_P(CloudAuthLocalTest, AccountsSurviveARestartAndABrokenFileStartsAfresh)
{
    ASSERT_TRUE(SignInAnonymously());
    Slot<CloudUser> linked;
    auth->LinkWithCredential(AuthCredential::FromEmailPassword("kim@example.test", "pw"), linked.Fill());
    ASSERT_TRUE(Await(linked));
    const std::string uid = auth->CurrentUser()->uid;
    auth->SignOut();

    // NewAuth waits for the pool before it makes the backend, so the account saved by the former
    // client is complete in the file.
    auth = NewAuth();
    Slot<CloudUser> again;
    auth->SignInWithEmailAndPassword("kim@example.test", "pw", again.Fill());
    ASSERT_TRUE(Await(again));
    EXPECT_EQ((*again.result)->uid, uid);
    auth->SignOut();

    // A save still waiting in the pool would overwrite the broken text written next, and the test
    // would then read a good file.
    app.GetTaskPool().WaitIdle();
    // The stream is a temporary, so the file is truncated, written and closed within this
    // statement, before the next client opens it.
    std::ofstream(folder / "accounts.json") << "{\"accounts\": [";
    auth = NewAuth();
    Slot<CloudUser> lost;
    auth->SignInWithEmailAndPassword("kim@example.test", "pw", lost.Fill());
    // The e-mail and password worked before the file was broken. The user is now unknown, which is
    // an ordinary refusal and not a failure to start.
    EXPECT_EQ(CodeOf(Await(lost).GetError()), AuthErrorCode::USER_NOT_FOUND);
    EXPECT_TRUE(SignInAnonymously()) << "a broken file stops the local layer";
    // The broken file is set aside under a name that ends in the current time. This test never
    // moves the clock, so that time is the start time.
    EXPECT_TRUE(std::filesystem::exists(
        folder / ("accounts.json.corrupt-" + std::to_string(testsupport::FakeAuthService::START_TIME))))
        << "the broken file was not kept";
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudAuthLocalTest, ::testing::Values(Kind::LOCAL), KindName);

// Sends each name through a refused answer and checks both the number and the code that come out.
// The numbers are written out, so renumbering the enumeration fails here.
TEST(AuthErrorNames, EveryCodeTravelsByItsNameAndOnlyTheServiceCodesCount)
{
    const struct {
        std::string name;
        AuthErrorCode code;
        int number;
    } cases[] = {
        {"INVALID_CREDENTIAL", AuthErrorCode::INVALID_CREDENTIAL, 4},
        {"USER_DISABLED", AuthErrorCode::USER_DISABLED, 5},
        {"ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS", AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS, 6},
        {"CREDENTIAL_ALREADY_IN_USE", AuthErrorCode::CREDENTIAL_ALREADY_IN_USE, 10},
        {"USER_NOT_FOUND", AuthErrorCode::USER_NOT_FOUND, 14},
        {"WRONG_PASSWORD", AuthErrorCode::WRONG_PASSWORD, 12},
        {"NETWORK_REQUEST_FAILED", AuthErrorCode::NETWORK_REQUEST_FAILED, 19},
        {"NO_SUCH_CODE", AuthErrorCode::FAILURE, 1},
        {"CANCELLED", AuthErrorCode::FAILURE, 1},
        {"", AuthErrorCode::FAILURE, 1},
    };
    for (const auto& c : cases) {
        const auto answer = ReadAuthAnswer(400, R"({"error": {"code": ")" + c.name + R"(", "message": "refused"}})");
        ASSERT_FALSE(answer) << c.name;
        EXPECT_EQ(answer.GetError().code, c.number) << c.name;
        EXPECT_EQ(AuthErrorCodeOf(answer.GetError()), c.code) << c.name;
        // The way back from code to name to code must end where it began. For the rows of unknown
        // names this tests the general failure itself.
        EXPECT_EQ(AuthErrorCodeFromName(AuthErrorCodeName(c.code)), c.code) << c.name;
    }
    // A cancellation made by the client and an error marked "curl" are not codes of the service,
    // so nothing is returned. CodeOf relies on this when it checks for a cancellation first.
    EXPECT_EQ(AuthErrorCodeOf(AuthFailure(AuthErrorCode::CANCELLED, "")), std::nullopt);
    EXPECT_EQ(AuthErrorCodeOf(platform::Error{"curl", 28}), std::nullopt);
}

TEST(IdTokens, OnlyTheIssuersUnexpiredTokensVerify)
{
    // Issued at 100 and valid until 3700, for an anonymous user. The times used below are measured
    // against these two.
    const std::string token = IdToken::Sign({"issuer", "uid-1", true, 100, 3700}, "key");
    EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2);
    // 3699 is the last second in which the token is valid; the first refused row uses 3700.
    EXPECT_TRUE(IdToken::Verify(token, "key", 3699));
    std::string tampered = token;
    // Flips one bit of the second character after the first dot, which lies in the claims. The
    // signature is left as it was and no longer fits them.
    tampered[tampered.find('.') + 2] ^= 1;
    // Apart from the expired row, the time is 200 and within the token's life, so those rows are
    // refused for their form, key or signature. Cutting after the last dot leaves three parts with
    // an empty signature; cutting before it leaves only two parts.
    const struct {
        const char* name;
        std::string token;
        std::string key;
        std::int64_t now;
    } refused[] = {
        {"expired", token, "key", 3700},
        {"other key", token, "other", 200},
        {"tampered claims", tampered, "key", 200},
        {"no signature", token.substr(0, token.rfind('.') + 1), "key", 200},
        {"two parts", token.substr(0, token.rfind('.')), "key", 200},
        {"not base64", "a*b.c*d.e*f", "key", 200},
        {"huge", std::string(IdToken::MAX_TOKEN_BYTES + 1, 'a'), "key", 200},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(IdToken::Verify(c.token, c.key, c.now)) << c.name;
    }
    // Reads the claims without a key, so the result tells what the token says and not that its
    // issuer said it.
    const auto claims = IdToken::ReadUnverified(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->uid, "uid-1");
    EXPECT_TRUE(claims->anonymous);
}

} // namespace
