#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::net {

struct HttpResponse;

// What an answer's caching headers let a private cache do with it: "Cache-Control" with its
// "no-store", "no-cache" and "max-age", and the "Age" the answer already had. Directives it does
// not know are ignored; without "max-age" nothing is fresh, so a kept answer is asked about
// again before it is used.
struct CacheControl {
    // Longer lifetimes are cut to this: no answer is trusted for more than a year unasked.
    static constexpr std::int64_t MAX_AGE_CAP = 365LL * 24 * 3600;

    bool noStore = false;
    bool noCache = false;
    std::optional<std::int64_t> maxAge;
    std::int64_t age = 0;

    // Reads every "Cache-Control" header and the first "Age".
    static CacheControl FromResponse(const HttpResponse& response);
    // Adds the directives of one "Cache-Control" value.
    void Add(std::string_view value);
    // Seconds since the epoch until which an answer received at `now` may be used unasked; `now`
    // itself when it must be asked about every time.
    std::int64_t FreshUntil(std::int64_t now) const;
};

} // namespace platform::net
