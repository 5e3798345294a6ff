/*
 * Reads an answer's caching headers and works out how long it may be reused. FromResponse hands
 * each Cache-Control value to Add, which splits it at commas and records what it finds in the same
 * object, so several headers add up. FreshUntil then turns the result into a point in time.
 */
#include "platform/net/CacheControl.h"

#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::net {

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// Delta-seconds: digits only, cut at the cap; none for anything else.
std::optional<std::int64_t> Seconds(std::string_view text)
{
    text = Trimmed(text);
    // Accepts the quoted form as well, so "60" in quotes reads as 60.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Capping after every digit keeps the next multiplication far from overflow, however long
        // the number is.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), CacheControl::MAX_AGE_CAP);
    }
    return value;
}

} // namespace

CacheControl CacheControl::FromResponse(const HttpResponse& response)
{
    CacheControl control;
    for (const HttpHeader& header : response.headers) {
        if (Lower(header.name) == "cache-control") control.Add(header.value);
    }
    // A malformed Age counts as 0, as does a missing one.
    if (const auto age = response.Header("Age")) control.age = Seconds(*age).value_or(0);
    return control;
}

void CacheControl::Add(std::string_view value)
{
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view directive = Trimmed(value.substr(0, comma));
        value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
        // Without an equals sign this is npos, and the substr below takes the whole directive as
        // the name.
        const std::size_t equals = directive.find('=');
        const std::string name = Lower(Trimmed(directive.substr(0, equals)));
        if (name == "no-store") {
            noStore = true;
        } else if (name == "no-cache") {
            noCache = true;
        } else if (name == "max-age" && equals != std::string_view::npos) {
            // A malformed lifetime is taken as none at all, the safe reading.
            maxAge = Seconds(directive.substr(equals + 1)).value_or(0);
        }
    }
}

std::int64_t CacheControl::FreshUntil(std::int64_t now) const
{
    if (noCache || noStore || !maxAge) return now;
    // With max-age 600 and Age 100, an answer received at 1000 is fresh until 1500; with Age 700
    // the difference is negative and the result is 1000.
    return now + std::max<std::int64_t>(0, *maxAge - age);
}

} // namespace platform::net
