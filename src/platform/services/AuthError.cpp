/*
 * Carries the sign-in error codes inside the general platform error and translates them to and
 * from their wire names. One table serves all the lookups, so a code without a row has no name of
 * its own and is not recognised when read back. CANCELLED has a row only so that it can be named:
 * both functions that return a code skip it.
 */
#include "platform/services/AuthError.h"

#include <array>
#include <utility>

namespace platform::services {

namespace {

// The count is spelled out, so a new code needs its row and a higher number here.
constexpr std::array<std::pair<AuthErrorCode, std::string_view>, 19> NAMES{{
    {AuthErrorCode::CANCELLED, "CANCELLED"},
    {AuthErrorCode::FAILURE, "FAILURE"},
    {AuthErrorCode::INVALID_ARGUMENT, "INVALID_ARGUMENT"},
    {AuthErrorCode::NO_SIGNED_IN_USER, "NO_SIGNED_IN_USER"},
    {AuthErrorCode::INVALID_CREDENTIAL, "INVALID_CREDENTIAL"},
    {AuthErrorCode::USER_DISABLED, "USER_DISABLED"},
    {AuthErrorCode::ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS, "ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS"},
    {AuthErrorCode::OPERATION_NOT_ALLOWED, "OPERATION_NOT_ALLOWED"},
    {AuthErrorCode::EMAIL_ALREADY_IN_USE, "EMAIL_ALREADY_IN_USE"},
    {AuthErrorCode::CREDENTIAL_ALREADY_IN_USE, "CREDENTIAL_ALREADY_IN_USE"},
    {AuthErrorCode::INVALID_EMAIL, "INVALID_EMAIL"},
    {AuthErrorCode::WRONG_PASSWORD, "WRONG_PASSWORD"},
    {AuthErrorCode::TOO_MANY_REQUESTS, "TOO_MANY_REQUESTS"},
    {AuthErrorCode::USER_NOT_FOUND, "USER_NOT_FOUND"},
    {AuthErrorCode::PROVIDER_ALREADY_LINKED, "PROVIDER_ALREADY_LINKED"},
    {AuthErrorCode::NO_SUCH_PROVIDER, "NO_SUCH_PROVIDER"},
    {AuthErrorCode::INVALID_USER_TOKEN, "INVALID_USER_TOKEN"},
    {AuthErrorCode::USER_TOKEN_EXPIRED, "USER_TOKEN_EXPIRED"},
    {AuthErrorCode::NETWORK_REQUEST_FAILED, "NETWORK_REQUEST_FAILED"},
}};

} // namespace

platform::Error AuthFailure(AuthErrorCode code, std::string message)
{
    return platform::Error{std::move(message), static_cast<int>(code)};
}

// Matches by number alone: 14 gives USER_NOT_FOUND, while 9, which no code uses, gives nothing.
std::optional<AuthErrorCode> AuthErrorCodeOf(const platform::Error& error)
{
    for (const auto& [code, name] : NAMES) {
        if (static_cast<int>(code) == error.code && code != AuthErrorCode::CANCELLED) {
            return code;
        }
    }
    return std::nullopt;
}

std::string_view AuthErrorCodeName(AuthErrorCode code)
{
    for (const auto& [known, name] : NAMES) {
        if (known == code) {
            return name;
        }
    }
    // Only a value without a row gets here; the name returned is still one AuthErrorCodeFromName
    // can read.
    return "FAILURE";
}

AuthErrorCode AuthErrorCodeFromName(std::string_view name)
{
    for (const auto& [code, known] : NAMES) {
        // A cancellation is the client's own finding, never an answer's.
        if (known == name && code != AuthErrorCode::CANCELLED) {
            return code;
        }
    }
    return AuthErrorCode::FAILURE;
}

} // namespace platform::services
