/*
 * Builds responses from header tables and checks what CacheControl::FromResponse makes of them:
 * the second until which the answer is fresh, counted from a fixed NOW, and whether storing it is
 * forbidden.
 */
#include "platform/net/CacheControl.h"
#include "platform/net/HttpResponse.h"

#include <gtest/gtest.h>

using platform::net::CacheControl;

namespace {

TEST(CacheControlTest, LifetimesAreReadAsAPrivateCacheReadsThem)
{
    constexpr std::int64_t NOW = 1'000'000;
    struct Case {
        std::vector<platform::net::HttpHeader> headers;
        std::int64_t freshUntil;
        bool noStore;
    };
    // A freshUntil of NOW means no lifetime. Age is taken off: 60 - 20 leaves 40, while 60 - 90
    // stops at zero instead of lying in the past. Digits too many for an integer are capped, but
    // 1e9 is no number here and gives nothing.
    const Case cases[] = {
        {{}, NOW, false},
        {{{"Cache-Control", "max-age=60"}}, NOW + 60, false},
        {{{"cache-control", "public, MAX-AGE=\"120\""}}, NOW + 120, false},
        {{{"Cache-Control", "max-age=60"}, {"Age", "20"}}, NOW + 40, false},
        {{{"Cache-Control", "max-age=60"}, {"Age", "90"}}, NOW, false},
        {{{"Cache-Control", "max-age=60, no-cache"}}, NOW, false},
        {{{"Cache-Control", "max-age=60"}, {"Cache-Control", "no-cache=\"Set-Cookie\""}}, NOW, false},
        {{{"Cache-Control", "no-store"}}, NOW, true},
        {{{"Cache-Control", "max-age=-5"}}, NOW, false},
        {{{"Cache-Control", "max-age=1e9"}}, NOW, false},
        {{{"Cache-Control", "max-age=99999999999999999999999"}}, NOW + CacheControl::MAX_AGE_CAP, false},
        {{{"Cache-Control", "s-maxage=60, private"}}, NOW, false},
    };
    for (const auto& c : cases) {
        platform::net::HttpResponse response;
        response.headers = c.headers;
        const auto control = CacheControl::FromResponse(response);
        const std::string what = c.headers.empty() ? "none" : c.headers[0].value;
        EXPECT_EQ(control.FreshUntil(NOW), c.freshUntil) << what;
        EXPECT_EQ(control.noStore, c.noStore) << what;
    }
}

} // namespace
