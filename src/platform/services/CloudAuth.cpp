/*
 * Keeps the client's signed-in account: who it is, its ID and refresh tokens, and the listeners
 * told of changes. Sign-ins go straight to Run, while account operations first get a token in
 * RunWithToken; an answer then ends in ApplySession, which also replaces the tokens, in ApplyUser,
 * which replaces only the user, or, for a deletion, in ClearSession. The generation counter ties
 * an operation to the session it began in, and raising it turns late answers into CANCELLED.
 * Nothing here takes a lock: sign-ins, account operations, token reads and sign-out assert the
 * main thread.
 */
#include "platform/services/CloudAuth.h"

#include "platform/engine/MainThread.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/services/LocalAuthBackend.h"
#include "platform/services/RestAuthBackend.h"
#include "platform/storage/ICredentialStore.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace platform::services {

namespace {

// Limits the state file both when it is read from disk and when it is parsed.
constexpr std::size_t MAX_STATE_BYTES = 64 * 1024;

void Warn(const std::string& message)
{
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING, "[CloudAuth] " + message);
}

platform::Error NoUser()
{
    return AuthFailure(AuthErrorCode::NO_SIGNED_IN_USER, "nobody is signed in");
}

} // namespace

// The parameters share the members' names and are moved from in the initialiser list, so the body
// must say this->tokens: the plain name is the emptied parameter. The session name goes into both
// the file name and the token name, which keeps different sessions apart.
CloudAuth::CloudAuth(std::unique_ptr<IAuthBackend> backend, std::shared_ptr<storage::ICredentialStore> tokens,
    std::filesystem::path dataFolder, std::string session, Clock clock)
    : backend(std::move(backend)),
      tokens(std::move(tokens)),
      stateFile(std::move(dataFolder) / ("cloud_auth_" + session + ".json")),
      refreshTokenName(RefreshTokenName(session)),
      clock(std::move(clock))
{
    // The session survives a restart only whole: an account without its refresh token is none.
    const auto stored = this->tokens->Read(refreshTokenName);
    // A failed read only warns and leaves the client signed out; what is stored is not erased, so
    // a later start can still find it.
    if (!stored) {
        Warn("Could not read the stored sign-in: " + stored.GetError().message);
    }
    if (stored && stored->has_value() && !(*stored)->empty()) {
        if (const auto text = platform::storage::ReadWholeFile(stateFile, MAX_STATE_BYTES)) {
            user = ParseStateFile(*text);
        }
        // The refresh token is taken only together with a user. No ID token is restored, so the
        // first GetIdToken has to refresh.
        if (user) {
            refreshToken = **stored;
        }
    }
}

CloudAuth::~CloudAuth() = default;

// An empty address selects the local back end with its accounts in the data folder. The session
// names "local" and "remote" keep the two from picking up each other's stored sign-in.
std::unique_ptr<CloudAuth> CloudAuth::Open(const std::string& authUrl, const std::filesystem::path& dataFolder,
    std::shared_ptr<storage::ICredentialStore> tokens)
{
    if (authUrl.empty()) {
        auto local = std::make_unique<LocalAuthBackend>(dataFolder / "local_auth_accounts.json", [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        });
        return std::make_unique<CloudAuth>(std::move(local), std::move(tokens), dataFolder, "local");
    }
    return std::make_unique<CloudAuth>(
        std::make_unique<RestAuthBackend>(authUrl, net::SharedHttpClient()), std::move(tokens), dataFolder, "remote");
}

std::string CloudAuth::RefreshTokenName(const std::string& session)
{
    return "cloud_auth_refresh_" + session;
}

std::optional<CloudUser> CloudAuth::ParseStateFile(std::string_view text)
{
    const auto json = platform::json::ParseBounded(text, {MAX_AUTH_ANSWER_DEPTH, MAX_STATE_BYTES});
    // The member is checked first because operator[] on a const JSON object is undefined for a
    // missing key.
    if (!json || !json->is_object() || !json->contains("user")) {
        return std::nullopt;
    }
    return UserFromJson((*json)["user"]);
}

void CloudAuth::Run(AuthRequest request, AnswerCallback then)
{
    // Ties the request to the session of this moment; RunWithToken passes the number it saved
    // before waiting for its token.
    Run(std::move(request), std::move(then), generation);
}

void CloudAuth::Run(AuthRequest request, AnswerCallback then, std::uint64_t started)
{
    // The session may have ended between the token's arrival and this call; the request then never
    // reaches the back end.
    if (started != generation) {
        then(AuthFailure(AuthErrorCode::CANCELLED, "signed out before the operation ran"));
        return;
    }
    backend->Call(std::move(request),
        engine::BindToOwner(life, [this, started, then = std::move(then)](platform::Result<AuthAnswer> answer) {
            // Checked again because the session can also change during the call, and applying the
            // answer would then overwrite the newer state.
            if (started != generation) {
                then(AuthFailure(AuthErrorCode::CANCELLED, "signed out while the operation ran"));
                return;
            }
            then(std::move(answer));
        }));
}

void CloudAuth::RunWithToken(AuthRequest request, AnswerCallback then)
{
    CLUB_ASSERT_MAIN_THREAD("CloudAuth account operation");
    if (!user) {
        engine::MainThread::Post(life, [then = std::move(then)] { then(NoUser()); });
        return;
    }
    // The operation belongs to the session it was asked in, not to one that began meanwhile.
    GetIdToken(false,
        [this, started = generation, request = std::move(request), then = std::move(then)](
            const platform::Result<std::string>& token) mutable {
            if (!token) {
                then(token.GetError());
                return;
            }
            // The request and callback are moved out of the closure, so it can serve one call
            // only, which is all GetIdToken makes.
            request.idToken = *token;
            Run(std::move(request), std::move(then), started);
        });
}

// An account already signed in keeps its session until a successful answer replaces it; a failed
// sign-in changes nothing.
void CloudAuth::SignIn(AuthRequest request, UserCallback done)
{
    CLUB_ASSERT_MAIN_THREAD("CloudAuth sign-in");
    Run(std::move(request), [this, done = std::move(done)](platform::Result<AuthAnswer> answer) {
        if (!answer) {
            done(answer.GetError());
            return;
        }
        // Listeners are told inside ApplySession, so they hear of the account before done does.
        const auto signedIn = ApplySession(*answer);
        done(signedIn);
    });
}

void CloudAuth::SignInAnonymously(UserCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::SIGN_UP_ANONYMOUSLY;
    SignIn(std::move(request), std::move(done));
}

void CloudAuth::SignInWithCredential(AuthCredential credential, UserCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::SIGN_IN_WITH_CREDENTIAL;
    request.credential = std::move(credential);
    SignIn(std::move(request), std::move(done));
}

void CloudAuth::SignInWithEmailAndPassword(std::string email, std::string password, UserCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::SIGN_IN_WITH_PASSWORD;
    request.email = std::move(email);
    request.password = std::move(password);
    SignIn(std::move(request), std::move(done));
}

void CloudAuth::LinkWithCredential(AuthCredential credential, UserCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::LINK;
    request.credential = std::move(credential);
    RunWithToken(std::move(request), [this, done = std::move(done)](platform::Result<AuthAnswer> answer) {
        if (!answer) {
            done(answer.GetError());
            return;
        }
        // Linking must answer with a whole session: a user without both tokens is refused.
        done(ApplySession(*answer));
    });
}

void CloudAuth::Unlink(std::string providerId, UserCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::UNLINK;
    request.providerId = std::move(providerId);
    RunWithToken(std::move(request), [this, done = std::move(done)](platform::Result<AuthAnswer> answer) {
        // Only the user is taken over; the tokens held here stay in use.
        done(answer ? ApplyUser(*answer) : platform::Result<CloudUser>(answer.GetError()));
    });
}

namespace {

// An empty callback becomes one that does nothing, so the operations below can call theirs without
// a check.
ICloudAuth::DoneCallback Discard(ICloudAuth::DoneCallback done)
{
    return done ? done : [](const platform::Result<>&) {};
}

} // namespace

void CloudAuth::UpdateProfile(ProfileChange change, DoneCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::UPDATE_PROFILE;
    request.profile = std::move(change);
    RunWithToken(std::move(request), [this, done = Discard(std::move(done))](platform::Result<AuthAnswer> answer) {
        const auto updated = answer ? ApplyUser(*answer) : platform::Result<CloudUser>(answer.GetError());
        done(updated ? platform::Result<>() : platform::Result<>(updated.GetError()));
    });
}

void CloudAuth::UpdateEmail(std::string email, DoneCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::UPDATE_EMAIL;
    request.email = std::move(email);
    RunWithToken(std::move(request), [this, done = Discard(std::move(done))](platform::Result<AuthAnswer> answer) {
        // The address kept is the one in the answer, not the one that was passed in.
        const auto updated = answer ? ApplyUser(*answer) : platform::Result<CloudUser>(answer.GetError());
        done(updated ? platform::Result<>() : platform::Result<>(updated.GetError()));
    });
}

void CloudAuth::Reload(DoneCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::LOOKUP;
    RunWithToken(std::move(request), [this, done = Discard(std::move(done))](platform::Result<AuthAnswer> answer) {
        // ApplyUser tells no listener, so changed details found by a reload reach only the caller,
        // through done.
        const auto updated = answer ? ApplyUser(*answer) : platform::Result<CloudUser>(answer.GetError());
        done(updated ? platform::Result<>() : platform::Result<>(updated.GetError()));
    });
}

void CloudAuth::DeleteUser(DoneCallback done)
{
    AuthRequest request;
    request.operation = AuthOperation::DELETE;
    RunWithToken(std::move(request), [this, done = Discard(std::move(done))](platform::Result<AuthAnswer> answer) {
        if (!answer) {
            done(answer.GetError());
            return;
        }
        // Cleared before anyone is told, so listeners and done find nobody signed in. This also
        // cancels whatever else was under way for the account.
        ClearSession();
        Notify(stateListeners);
        Notify(tokenListeners);
        done({});
    });
}

void CloudAuth::SignOut()
{
    CLUB_ASSERT_MAIN_THREAD("CloudAuth::SignOut");
    if (!user) {
        return;
    }
    // The session is gone when SignOut returns, while the notices are posted. A second call finds
    // no user and posts none.
    ClearSession();
    engine::MainThread::Post(life, [this] {
        Notify(stateListeners);
        Notify(tokenListeners);
    });
}

void CloudAuth::GetIdToken(bool forceRefresh, TokenCallback done)
{
    CLUB_ASSERT_MAIN_THREAD("CloudAuth::GetIdToken");
    if (!user) {
        engine::MainThread::Post(life, [done = std::move(done)] { done(NoUser()); });
        return;
    }
    // The expiry itself no longer counts as valid: a token due to expire at 1000 is handed out at
    // 999 and refreshed at 1000.
    if (!forceRefresh && !idToken.empty() && clock() < idTokenExpiry) {
        engine::MainThread::Post(life, [this, started = generation, done = std::move(done), token = idToken] {
            // The token was copied when it was asked for; without this check a caller could get
            // the token of an account that has since been replaced.
            if (started != generation) {
                done(AuthFailure(AuthErrorCode::CANCELLED, "the account changed before the token was read"));
                return;
            }
            done(token);
        });
        return;
    }
    // Every caller waiting for a fresh token shares one refresh.
    waitingForToken.push_back(std::move(done));
    if (refreshing) {
        return;
    }
    // Set before Run: if the answer came within that call, setting it afterwards would undo the
    // reset in FinishRefresh, and no later refresh would start.
    refreshing = true;
    AuthRequest request;
    request.operation = AuthOperation::REFRESH_TOKEN;
    request.refreshToken = refreshToken;
    Run(std::move(request), [this](platform::Result<AuthAnswer> answer) { FinishRefresh(answer); });
}

void CloudAuth::FinishRefresh(const platform::Result<AuthAnswer>& answer)
{
    // A sign-out already answered the waiting callers.
    if (!answer && answer.GetError().code == static_cast<int>(AuthErrorCode::CANCELLED)) {
        // The refreshing flag is left alone too, because a newer session may already have its own
        // refresh running.
        return;
    }
    refreshing = false;
    platform::Result<CloudUser> refreshed = answer.GetError();
    if (answer) {
        // A refresh may renew the session but never switch accounts. With the same uid,
        // ApplySession cancels nothing, so the waiting callers are still there to be answered
        // below.
        refreshed = answer->user && user && answer->user->uid == user->uid
            ? ApplySession(*answer)
            : platform::Result<CloudUser>(AuthFailure(AuthErrorCode::FAILURE, "token answer for another account"));
    }
    // Emptied before the callbacks run, because one of them may call GetIdToken and add to the
    // list during the loop.
    auto waiting = std::exchange(waitingForToken, {});
    for (auto& done : waiting) {
        if (refreshed) {
            done(idToken);
        } else {
            done(refreshed.GetError());
        }
    }
}

platform::Result<CloudUser> CloudAuth::ApplySession(const AuthAnswer& answer)
{
    if (!answer.user || answer.idToken.empty() || answer.refreshToken.empty()) {
        return AuthFailure(AuthErrorCode::FAILURE, "the sign-in service answered no ID token");
    }
    // Kept before anyone hears of it: a listener or callback may read the stored session.
    if (answer.refreshToken != refreshToken) {
        // A failed write does not end the session: it goes on in memory, but may not be restored
        // at the next start.
        if (const auto written = tokens->Write(refreshTokenName, answer.refreshToken); !written) {
            Warn("Could not keep the sign-in: " + written.GetError().message);
        }
        refreshToken = answer.refreshToken;
    }
    // Worked out before the user is overwritten. From nobody to A counts as changed with nothing
    // to cancel; from A to B also cancels A's pending work; from A to A, as after a refresh or a
    // link, only the token listeners are told.
    const bool changedUser = !user || user->uid != answer.user->uid;
    if (changedUser && user) {
        // What was under way for the account signed in before ends as a sign-out would end it.
        CancelPending();
    }
    user = answer.user;
    SaveUser();
    // Token and expiry are set before the notices below, so a listener that asks for a token gets
    // the new one. The clamp covers answers that did not pass through ReadAuthAnswer: a negative
    // lifetime becomes 0, and the next GetIdToken refreshes.
    idToken = answer.idToken;
    idTokenExpiry
        = clock() + std::chrono::seconds(std::clamp<std::int64_t>(answer.expiresInSeconds, 0, MAX_ID_TOKEN_SECONDS));
    if (changedUser) {
        Notify(stateListeners);
    }
    Notify(tokenListeners);
    return *user;
}

platform::Result<CloudUser> CloudAuth::ApplyUser(const AuthAnswer& answer)
{
    if (!user) {
        return NoUser();
    }
    // An answer for another uid is refused whole, since the tokens kept here would not belong to
    // that user.
    if (!answer.user || answer.user->uid != user->uid) {
        return AuthFailure(AuthErrorCode::FAILURE, "the sign-in service answered for another account");
    }
    user = answer.user;
    SaveUser();
    return *user;
}

// Forgets the session in memory, in the credential store and on disk, but tells no listener: that
// is left to the caller.
void CloudAuth::ClearSession()
{
    user.reset();
    idToken.clear();
    refreshToken.clear();
    if (const auto erased = tokens->Erase(refreshTokenName); !erased) {
        Warn("Could not erase the sign-in: " + erased.GetError().message);
    }
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, and a file that is already
    // gone is no error.
    std::filesystem::remove(stateFile, ignored);
    CancelPending();
}

void CloudAuth::CancelPending()
{
    // Operations compare the number they saved with this one: one begun at 4 finds 5 and ends as
    // CANCELLED.
    ++generation;
    // FinishRefresh returns early for a cancelled refresh, so the flag must be reset here, or
    // later callers would queue for an answer that never comes.
    refreshing = false;
    for (auto& done : std::exchange(waitingForToken, {})) {
        // Posted rather than called, because ApplySession has not yet put the new user in place at
        // this point.
        engine::MainThread::Post(life, [done = std::move(done)] {
            done(AuthFailure(AuthErrorCode::CANCELLED, "the account changed while the token was refreshed"));
        });
    }
}

void CloudAuth::SaveUser()
{
    // Needs a signed-in user: both callers assign it just before.
    const nlohmann::json state = {{"user", UserToJson(*user)}};
    if (const auto written = platform::storage::WriteFileAtomically(
            stateFile, state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        !written) {
        Warn("Could not keep the signed-in account: " + written.GetError().message);
    }
}

void CloudAuth::Notify(std::vector<Listener>& listeners)
{
    std::erase_if(listeners, [](const Listener& listener) { return !listener.owner.IsAlive(); });
    // A notice may add listeners: those hear the next one.
    const auto current = listeners;
    for (const auto& listener : current) {
        // Checked again for each listener, because an earlier notice in this round may have ended
        // a later listener's owner.
        if (listener.owner.IsAlive()) {
            listener.notice();
        }
    }
}

// Gives no notice of the present state. An entry is dropped by the first Notify that finds its
// owner gone.
void CloudAuth::AddStateListener(engine::Owner owner, Notice notice)
{
    stateListeners.push_back({std::move(owner), std::move(notice)});
}

void CloudAuth::AddTokenListener(engine::Owner owner, Notice notice)
{
    tokenListeners.push_back({std::move(owner), std::move(notice)});
}

void CloudAuth::CredentialFromPlatformGamesSignIn(std::string playerId, std::string signature, CredentialCallback done)
{
    engine::MainThread::Post(
        life, [playerId = std::move(playerId), signature = std::move(signature), done = std::move(done)]() mutable {
            // Only checks that both parts are there; whether the signature is genuine is not
            // judged here. Both outcomes reach done through the same posted call.
            if (playerId.empty() || signature.empty()) {
                done(AuthFailure(AuthErrorCode::INVALID_CREDENTIAL, "the games service gave no signed player"));
                return;
            }
            done(AuthCredential::FromPlatformGamesSignIn(std::move(playerId), std::move(signature)));
        });
}

} // namespace platform::services
