/*
 * Reads a URL's scheme and host through libcurl's URL parser and decides whether a secret may be
 * sent there. Parse stores both parts in lower case or returns nothing, so the later checks are
 * plain comparisons on stored text. MayCarrySecrets combines the scheme with IsLoopbackHost, which
 * judges the host as written and looks up no names.
 */
#include "platform/net/Url.h"

#include "platform/net/CurlLibrary.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace platform::net {

namespace {

struct UrlHandleDeleter {
    const CurlLibrary* curl;
    void operator()(CURLU* handle) const { curl->url_cleanup(handle); }
};

std::optional<std::string> GetPart(const CurlLibrary& curl, CURLU* handle, CURLUPart part)
{
    // libcurl allocates this string, so it is copied and then released with the library's own
    // free.
    char* value = nullptr;
    if (curl.url_get(handle, part, &value, 0) != CURLUE_OK || value == nullptr) {
        return std::nullopt;
    }
    std::string text(value);
    curl.free(value);
    return text;
}

std::string ToLower(std::string text)
{
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<Url> Url::Parse(std::string_view text)
{
    // Without the library no address can be read, and none is taken on trust.
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlHandleDeleter> handle(curl->url(), UrlHandleDeleter{curl});
    if (!handle) {
        return std::nullopt;
    }
    // url_set reads up to a terminating zero, which a string_view does not guarantee.
    const std::string input(text);
    if (curl->url_set(handle.get(), CURLUPART_URL, input.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = GetPart(*curl, handle.get(), CURLUPART_SCHEME);
    auto host = GetPart(*curl, handle.get(), CURLUPART_HOST);
    if (!scheme || !host) {
        return std::nullopt;
    }
    Url url;
    url.scheme_ = ToLower(std::move(*scheme));
    url.host_ = ToLower(std::move(*host));
    return url;
}

bool Url::IsLoopbackHost() const
{
    if (host_ == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host_.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    if (host_.size() > 2 && host_.front() == '[' && host_.back() == ']') {
        // inet_pton rejects brackets, so "[::1]" is passed as "::1".
        const std::string address = host_.substr(1, host_.size() - 2);
        in6_addr v6{};
        if (inet_pton(AF_INET6, address.c_str(), &v6) != 1) {
            return false;
        }
        if (IN6_IS_ADDR_LOOPBACK(&v6)) {
            return true;
        }
        // A mapped address keeps its IPv4 octets in bytes 12 to 15.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

bool Url::MayCarrySecrets() const
{
    return IsHttps() || (scheme_ == "http" && IsLoopbackHost());
}

} // namespace platform::net
