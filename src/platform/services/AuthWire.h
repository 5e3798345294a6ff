#pragma once

#include "platform/base/Result.h"
#include "platform/services/AuthCredential.h"
#include "platform/services/CloudUser.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// What a sign-in back end is asked to do. Each travels as a JSON POST to "<base>/<path>".
enum class AuthOperation {
    SIGN_UP_ANONYMOUSLY,
    SIGN_IN_WITH_CREDENTIAL,
    SIGN_IN_WITH_PASSWORD,
    LINK,
    UNLINK,
    UPDATE_PROFILE,
    UPDATE_EMAIL,
    LOOKUP,
    DELETE,
    REFRESH_TOKEN,
};

inline constexpr AuthOperation ALL_AUTH_OPERATIONS[]
    = {AuthOperation::SIGN_UP_ANONYMOUSLY, AuthOperation::SIGN_IN_WITH_CREDENTIAL, AuthOperation::SIGN_IN_WITH_PASSWORD,
        AuthOperation::LINK, AuthOperation::UNLINK, AuthOperation::UPDATE_PROFILE, AuthOperation::UPDATE_EMAIL,
        AuthOperation::LOOKUP, AuthOperation::DELETE, AuthOperation::REFRESH_TOKEN};

// "/signUp", "/token", ...
std::string_view AuthOperationPath(AuthOperation operation);
std::optional<AuthOperation> AuthOperationFromPath(std::string_view path);

// Only the members the operation uses are sent.
struct AuthRequest {
    AuthOperation operation = AuthOperation::LOOKUP;
    std::string idToken;
    std::string refreshToken;
    AuthCredential credential;
    std::string email;
    std::string password;
    std::string providerId;
    ProfileChange profile;
};

// A session (user and both tokens), a changed user, or nothing (a deletion).
struct AuthAnswer {
    std::optional<CloudUser> user;
    std::string idToken;
    std::string refreshToken;
    std::int64_t expiresInSeconds = 0;
};

// Answers are small: anything larger or deeper than this is refused unread.
inline constexpr std::size_t MAX_AUTH_ANSWER_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_AUTH_ANSWER_DEPTH = 8;
// A longer life of an ID token than this from a server is not believed.
inline constexpr std::int64_t MAX_ID_TOKEN_SECONDS = 24 * 3600;
inline constexpr std::size_t MAX_UID_BYTES = 128;

std::string WriteAuthRequest(const AuthRequest& request);
platform::Result<AuthRequest> ReadAuthRequest(AuthOperation operation, std::string_view body);

std::string WriteAuthAnswer(const AuthAnswer& answer);
std::string WriteAuthError(const platform::Error& error);
// An HTTP answer of the service: 200 with an answer, else an error object naming its code. A
// transport-level failure is the caller's. Tokens must be header-safe text, and a session's
// "expiresIn" (a number, or a decimal text as the service's REST form sends it) from 1 s to
// MAX_ID_TOKEN_SECONDS; anything else is refused. Never throws.
platform::Result<AuthAnswer> ReadAuthAnswer(long status, std::string_view body);

nlohmann::json UserToJson(const CloudUser& user);
// Nothing when `value` is no user object with a uid of letters, digits, '-' and '_' (at most
// MAX_UID_BYTES).
std::optional<CloudUser> UserFromJson(const nlohmann::json& value);

} // namespace platform::services
