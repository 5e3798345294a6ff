#pragma once

#include "platform/base/Result.h"
#include "platform/engine/Bind.h"
#include "platform/services/AuthCredential.h"
#include "platform/services/AuthError.h"
#include "platform/services/CloudUser.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::services {

// The cloud sign-in service as the game calls it. Main thread only. Every operation returns at
// once; its callback runs in a later main-thread step, never during the call, and a failure
// carries an AuthErrorCode (CANCELLED when a sign-out overtook it). Callers bind their callbacks
// to an owner (BindToOwner); listeners are bound to the owner given with them.
class ICloudAuth {
public:
    using UserCallback = std::function<void(const platform::Result<CloudUser>&)>;
    using TokenCallback = std::function<void(const platform::Result<std::string>&)>;
    using DoneCallback = std::function<void(const platform::Result<>&)>;
    using CredentialCallback = std::function<void(const platform::Result<AuthCredential>&)>;
    using Notice = std::function<void()>;

    virtual ~ICloudAuth() = default;

    // The signed-in account, or nothing.
    virtual const std::optional<CloudUser>& CurrentUser() const = 0;

    virtual void SignInAnonymously(UserCallback done) = 0;
    virtual void SignInWithCredential(AuthCredential credential, UserCallback done) = 0;
    virtual void SignInWithEmailAndPassword(std::string email, std::string password, UserCallback done) = 0;
    // The operations below act on the current account and fail with NO_SIGNED_IN_USER without one.
    virtual void LinkWithCredential(AuthCredential credential, UserCallback done) = 0;
    virtual void Unlink(std::string providerId, UserCallback done) = 0;
    virtual void UpdateProfile(ProfileChange change, DoneCallback done) = 0;
    virtual void UpdateEmail(std::string email, DoneCallback done) = 0;
    virtual void Reload(DoneCallback done) = 0;
    // Deleted means signed out too.
    virtual void DeleteUser(DoneCallback done) = 0;
    // At once: no current account, no refresh token kept; the notices follow in a later step.
    virtual void SignOut() = 0;
    // The current ID token; a fresh one when forced or when the held one has expired.
    virtual void GetIdToken(bool forceRefresh, TokenCallback done) = 0;

    // A state notice follows every change of who is signed in, a token notice every new ID token
    // and every sign-out; both after the change is kept, and before the callback of the operation
    // that caused it.
    virtual void AddStateListener(engine::Owner owner, Notice notice) = 0;
    virtual void AddTokenListener(engine::Owner owner, Notice notice) = 0;

    // The platform games service's sign-in comes in as a credential later, like a provider's.
    virtual void CredentialFromPlatformGamesSignIn(std::string playerId, std::string signature, CredentialCallback done)
        = 0;
};

} // namespace platform::services
