/*
 * Builds and checks compact HS256 tokens and supplies random text and SHA-256 digests. Sign
 * serialises the claims, encodes them and appends an HMAC over the encoded text. Verify and
 * ReadUnverified both go through Split and ReadClaims, so they share the same size and shape
 * rules; Verify also compares the signature before it parses a claim, and the expiry after.
 * Nothing is kept between calls: key and time come from the caller. A malformed token gives
 * nullopt, while a failing random source throws.
 */
#include "platform/services/IdToken.h"

#include "platform/json/BoundedParse.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace platform::services {

namespace {

constexpr std::string_view HEADER = R"({"alg":"HS256","typ":"JWT"})";
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Unpadded output: three bytes make four characters, and a tail of one or two bytes makes two or
// three. "M" is 77, or 010011 01 in bits, which gives indexes 19 and 16 and so "TQ".
std::string Base64Url(std::string_view bytes)
{
    std::string text;
    // The exact unpadded length: 1 byte gives 6 / 3 = 2, 2 bytes give 10 / 3 = 3 and 3 bytes give
    // 14 / 3 = 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to unsigned char keep bytes from 0x80 up from being sign-extended over their
        // neighbours.
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16)
            | (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
        text += ALPHABET[n & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
    } else if (i + 2 == bytes.size()) {
        const unsigned n
            = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        text += ALPHABET[(n >> 18) & 63];
        text += ALPHABET[(n >> 12) & 63];
        text += ALPHABET[(n >> 6) & 63];
    }
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text)
{
    // A last group of one character carries six bits, too few for a byte, so no encoder output has
    // this length.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '-') {
            value = 62;
        } else if (c == '_') {
            value = 63;
        } else {
            return std::nullopt;
        }
        // Old high bits fall off the unsigned buffer harmlessly, since at most 12 bits are waiting
        // at a time. For "TQ", 19 then 19 * 64 + 16 = 1232 with 12 bits; shifted right by 4 that
        // is 77, "M".
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return bytes;
}

// Returns the raw 32-byte digest, not text. Failure is an empty string, which Verify has to test
// for before it compares.
std::string Hmac(std::string_view key, std::string_view data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(), &length)
        == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

// Subject, issue time and expiry are required. A missing or wrongly typed issuer reads as empty
// and a missing or wrongly typed "anon" as false, without rejecting the token.
std::optional<IdTokenClaims> ReadClaims(std::string_view encoded)
{
    const auto text = FromBase64Url(encoded);
    if (!text) {
        return std::nullopt;
    }
    const auto json = platform::json::ParseBounded(*text, {4, IdToken::MAX_TOKEN_BYTES});
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    const auto text_of = [&](const char* member) {
        const auto found = json->find(member);
        return found != json->end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    const auto int_of = [&](const char* member) -> std::optional<std::int64_t> {
        const auto found = json->find(member);
        if (found == json->end() || !found->is_number_integer()) {
            return std::nullopt;
        }
        return found->get<std::int64_t>();
    };
    IdTokenClaims claims;
    claims.issuer = text_of("iss");
    claims.uid = text_of("sub");
    const auto anonymous = json->find("anon");
    // The type test must come before get, which throws on a value that is not a boolean.
    claims.anonymous = anonymous != json->end() && anonymous->is_boolean() && anonymous->get<bool>();
    const auto issued = int_of("iat");
    const auto expires = int_of("exp");
    if (claims.uid.empty() || !issued || !expires) {
        return std::nullopt;
    }
    claims.issuedAt = *issued;
    claims.expiresAt = *expires;
    return claims;
}

// Views into the token given to Split, valid only while that text lives.
struct Parts {
    std::string_view header;
    std::string_view claims;
    std::string_view signature;
};

std::optional<Parts> Split(std::string_view token)
{
    if (token.size() > IdToken::MAX_TOKEN_BYTES) {
        return std::nullopt;
    }
    const auto first = token.find('.');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // Exactly two dots are accepted. Empty parts pass here and are left to the later decoding and
    // parsing.
    const auto second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // For "aa.bbb.c" the dots are at 2 and 6, so the claims start at 3 and run for 6 - 2 - 1 = 3
    // characters.
    return Parts{token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

} // namespace

std::string IdToken::Sign(const IdTokenClaims& claims, std::string_view key)
{
    const nlohmann::json payload = {{"iss", claims.issuer}, {"sub", claims.uid}, {"anon", claims.anonymous},
        {"iat", claims.issuedAt}, {"exp", claims.expiresAt}};
    // The HMAC covers the encoded text including the dot, so what is signed is exactly what is
    // sent.
    std::string signedPart = Base64Url(HEADER) + "." + Base64Url(payload.dump());
    const std::string signature = Base64Url(Hmac(key, signedPart));
    return signedPart + "." + signature;
}

std::optional<IdTokenClaims> IdToken::Verify(std::string_view token, std::string_view key, std::int64_t now)
{
    const auto parts = Split(token);
    if (!parts) {
        return std::nullopt;
    }
    // Hashes the token's own first two parts as received, not a re-encoding. For "aa.bbb.c" that
    // is 2 + 1 + 3 = 6 characters. The header is covered but not parsed, so its "alg" has no say
    // in the algorithm used.
    const std::string expected = Hmac(key, token.substr(0, parts->header.size() + 1 + parts->claims.size()));
    const auto given = FromBase64Url(parts->signature);
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both
    // sides. Its running time does not depend on where the bytes differ.
    if (expected.empty() || !given || given->size() != expected.size()
        || CRYPTO_memcmp(given->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    auto claims = ReadClaims(parts->claims);
    // The expiry second itself is already too late: with an expiry of 1000, a token passes at 999
    // and fails at 1000.
    if (!claims || now >= claims->expiresAt) {
        return std::nullopt;
    }
    return claims;
}

std::optional<IdTokenClaims> IdToken::ReadUnverified(std::string_view token)
{
    const auto parts = Split(token);
    return parts ? ReadClaims(parts->claims) : std::nullopt;
}

// The argument counts raw bytes, not characters: 32 bytes become 43 characters and 9 become 12.
std::string IdToken::RandomText(std::size_t bytes)
{
    // The kernel's generator, which OpenSSL's seeds from too: a first launch that makes its
    // account's secret does not pay for setting up OpenSSL's own.
    std::string raw(bytes, '\0');
    std::size_t filled = 0;
    // getrandom may deliver less than asked or be interrupted by a signal, so the loop goes on
    // from what is already filled.
    while (filled < raw.size()) {
        const ssize_t got = getrandom(raw.data() + filled, raw.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("no random bytes");
        filled += static_cast<std::size_t>(got);
    }
    return Base64Url(raw);
}

std::string IdToken::Sha256Hex(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x0a becomes "0a" and a digest is 64 characters long.
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 15];
    }
    return hex;
}

} // namespace platform::services
