#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// A parsed absolute URL, read with libcurl's own parser so the answers match where a transfer of
// that URL would really go.
class Url {
public:
    static std::optional<Url> Parse(std::string_view text);

    // Lower case, as libcurl normalises it.
    const std::string& Scheme() const { return scheme_; }
    // IPv6 addresses keep their brackets.
    const std::string& Host() const { return host_; }

    bool IsHttps() const { return scheme_ == "https"; }
    // "localhost", 127.0.0.0/8, ::1 and IPv4-mapped 127.x addresses.
    bool IsLoopbackHost() const;
    // Whether a secret (a sign-in token) may travel to this URL: over https, or over plain http
    // only to this machine.
    bool MayCarrySecrets() const;

private:
    std::string scheme_;
    std::string host_;
};

} // namespace platform::net
