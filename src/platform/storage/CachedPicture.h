#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

// One downloaded picture as the disk cache keeps it: the file's bytes and what the server said
// about them, so the copy can be revalidated instead of fetched again.
struct CachedPicture {
    static constexpr std::size_t HEADER_CAP = 4096;
    static constexpr std::size_t VALIDATOR_CAP = 512;

    std::string bytes;
    // The validators as the server sent them; empty when it sent none.
    std::string etag;
    std::string lastModified;
    // Seconds since the epoch until which the copy may be used without asking the server.
    std::int64_t freshUntil = 0;

    bool IsFresh(std::int64_t now) const { return now < freshUntil; }

    // Whether a validator can go back to the server in a request header as it is: printable
    // ASCII within the cap, so no answer can add a header line of its own.
    static bool IsValidValidator(std::string_view value);

    // The cache file: a first line naming the format, a line of JSON with the validators and the
    // freshness, then the picture's bytes. A file without the first line (an earlier cache) reads
    // as a picture with nothing to revalidate it by; a header that cannot be read, or a validator
    // that is not valid, reads as nothing.
    static std::optional<CachedPicture> Parse(std::string_view file);
    std::string Serialize() const;
};

} // namespace platform::storage
