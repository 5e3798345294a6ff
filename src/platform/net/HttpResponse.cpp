/*
 * Looks up headers and exposes the raw bytes of a received answer.
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The four-iterator form also makes texts of different length unequal; unsigned char keeps
    // std::tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoringCase(header.name, name)) {
            return header.value;
        }
    }
    return std::nullopt;
}

std::span<const std::byte> HttpResponse::BodyBytes() const
{
    // A view into body, not a copy: it must not outlive the response or a change to the body.
    return std::as_bytes(std::span<const char>(body.data(), body.size()));
}

} // namespace platform::net
