#pragma once

#include "platform/base/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// The cloud sign-in service's own error codes, carried as platform::Error::code. On the wire they
// travel by name. CANCELLED is no error of the service: the operation was overtaken (a sign-out
// while it ran) and did nothing.
enum class AuthErrorCode : int {
    CANCELLED = -1,
    FAILURE = 1,
    INVALID_ARGUMENT = 2,
    NO_SIGNED_IN_USER = 3,
    INVALID_CREDENTIAL = 4,
    USER_DISABLED = 5,
    ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS = 6,
    OPERATION_NOT_ALLOWED = 7,
    EMAIL_ALREADY_IN_USE = 8,
    CREDENTIAL_ALREADY_IN_USE = 10,
    INVALID_EMAIL = 11,
    WRONG_PASSWORD = 12,
    TOO_MANY_REQUESTS = 13,
    USER_NOT_FOUND = 14,
    PROVIDER_ALREADY_LINKED = 15,
    NO_SUCH_PROVIDER = 16,
    INVALID_USER_TOKEN = 17,
    USER_TOKEN_EXPIRED = 18,
    NETWORK_REQUEST_FAILED = 19,
};

platform::Error AuthFailure(AuthErrorCode code, std::string message);

// The service's code of a failure; nothing for a cancellation or an error of another layer.
std::optional<AuthErrorCode> AuthErrorCodeOf(const platform::Error& error);

// "USER_DISABLED" and back; an unknown name, or "CANCELLED", reads as FAILURE.
std::string_view AuthErrorCodeName(AuthErrorCode code);
AuthErrorCode AuthErrorCodeFromName(std::string_view name);

} // namespace platform::services
