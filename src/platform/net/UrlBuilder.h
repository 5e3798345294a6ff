#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// Builds a URL from a trusted base (scheme, host, path and possibly a query already begun) and
// query parameters added by name and value. Names and values are percent-encoded, so no value can
// add, end or change a parameter.
class UrlBuilder {
public:
    explicit UrlBuilder(std::string base);

    UrlBuilder& Add(std::string_view name, std::string_view value);
    const std::string& Build() const { return url_; }

    // Percent-encodes every byte outside the RFC 3986 unreserved set (letters, digits, "-._~").
    static std::string Encode(std::string_view value);

private:
    std::string url_;
};

} // namespace platform::net
