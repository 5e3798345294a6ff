#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// Compact signed ID tokens: base64url(header).base64url(claims).base64url(HMAC-SHA256 of the first
// two parts under the issuer's key).
struct IdTokenClaims {
    std::string issuer;
    std::string uid;
    bool anonymous = false;
    std::int64_t issuedAt = 0;
    std::int64_t expiresAt = 0;
};

class IdToken {
public:
    static constexpr std::chrono::seconds LIFETIME{3600};
    static constexpr std::size_t MAX_TOKEN_BYTES = 4096;

    static std::string Sign(const IdTokenClaims& claims, std::string_view key);
    // The claims of a token signed under `key` that has not expired at `now` (seconds since the
    // epoch); nothing for anything else.
    static std::optional<IdTokenClaims> Verify(std::string_view token, std::string_view key, std::int64_t now);
    // The claims without checking the signature or the time: for a holder that has no key.
    static std::optional<IdTokenClaims> ReadUnverified(std::string_view token);

    // Random bytes as base64url text, for keys, account ids and refresh tokens.
    static std::string RandomText(std::size_t bytes);
    // SHA-256 as hexadecimal, for keeping proofs without keeping them.
    static std::string Sha256Hex(std::string_view text);
};

} // namespace platform::services
