/*
 * Reduces the input to ASCII, hashes that with OpenSSL's SHA-256 and prints the digest as hex.
 * Texts that differ only in which non-ASCII characters they hold therefore get the same hash.
 */
#include "core/util/HashHelper.h"

#include <array>
#include <cstdio>
#include <openssl/evp.h>

std::string HashHelper::CalculateSHA(const std::string& input)
{
    // Non-ASCII characters count once each, as '?', so a UTF-8 sequence is one character.
    std::string ascii;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte < 0x80) {
            ascii.push_back(static_cast<char>(byte));
        } else if ((byte & 0xC0U) != 0x80U) {
            // Continuation bytes (10xxxxxx) are skipped, so "é", the bytes C3 A9, adds one '?'
            // through its first byte.
            ascii.push_back('?');
        }
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(ascii.data(), ascii.size(), digest.data(), &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two digits and the terminating zero.
    char buffer[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", digest[i]);
        hex.append(buffer, 2);
    }
    return hex;
}
