/*
 * Builds a credential for each kind of sign-in by filling the struct by position, so the order
 * here must match its members: provider id, subject, secret, e-mail.
 */
#include "platform/services/AuthCredential.h"

#include <utility>

namespace platform::services {

AuthCredential AuthCredential::FromSocialAccessToken(std::string playerId, std::string accessToken, std::string email)
{
    return {SOCIAL_NETWORK, std::move(playerId), std::move(accessToken), std::move(email)};
}

AuthCredential AuthCredential::FromGamesServerAuthCode(std::string playerId, std::string serverAuthCode)
{
    return {GAMES_SERVICE, std::move(playerId), std::move(serverAuthCode), {}};
}

AuthCredential AuthCredential::FromPlatformGamesSignIn(std::string playerId, std::string signature)
{
    return {PLATFORM_GAMES, std::move(playerId), std::move(signature), {}};
}

AuthCredential AuthCredential::FromEmailPassword(std::string email, std::string password)
{
    // The e-mail serves as subject too, so it is copied before the original is moved away.
    std::string subject = email;
    return {PASSWORD, std::move(subject), std::move(password), std::move(email)};
}

} // namespace platform::services
