/*
 * Appends percent-encoded query parameters to a base URL held in one string. Add extends that
 * string in place and returns the builder for chaining; the base itself is never encoded.
 */
#include "platform/net/UrlBuilder.h"

namespace platform::net {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

} // namespace

UrlBuilder::UrlBuilder(std::string base) : url_(std::move(base))
{}

UrlBuilder& UrlBuilder::Add(std::string_view name, std::string_view value)
{
    // A base without '?' gets one, "p?x=1" gets '&', and "p?" or "p?x=1&" needs no separator.
    const auto query = url_.find('?');
    if (query == std::string::npos) {
        url_ += '?';
    } else if (url_.back() != '?' && url_.back() != '&') {
        url_ += '&';
    }
    url_ += Encode(name);
    url_ += '=';
    url_ += Encode(value);
    return *this;
}

std::string UrlBuilder::Encode(std::string_view value)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char ch : value) {
        // Unsigned, so bytes above 0x7F give table indexes 0 to 15: 0xE9 becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += HEX[c >> 4];
            encoded += HEX[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace platform::net
