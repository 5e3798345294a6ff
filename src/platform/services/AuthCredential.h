#pragma once

#include <string>

namespace platform::services {

// Proof of a sign-in elsewhere, for the cloud service to sign in with or link to an account. The
// service knows a provider account by its provider id and the proof's subject: the stable player
// id a provider hands over with its token.
struct AuthCredential {
    std::string providerId;
    std::string subject;
    // The access token, server authorisation code, platform signature or password; a secret.
    std::string secret;
    // The provider's e-mail of the player, when it gives one.
    std::string email;

    // A provider finds its own link on an account by a part of these ids: "facebook", "google",
    // "apple".
    static constexpr const char* SOCIAL_NETWORK = "facebook.com";
    static constexpr const char* GAMES_SERVICE = "playgames.google.com";
    static constexpr const char* PLATFORM_GAMES = "gc.apple.com";
    static constexpr const char* PASSWORD = "password";

    static AuthCredential FromSocialAccessToken(std::string playerId, std::string accessToken, std::string email = {});
    static AuthCredential FromGamesServerAuthCode(std::string playerId, std::string serverAuthCode);
    static AuthCredential FromPlatformGamesSignIn(std::string playerId, std::string signature);
    // Linking it gives the account this e-mail and password.
    static AuthCredential FromEmailPassword(std::string email, std::string password);
};

} // namespace platform::services
