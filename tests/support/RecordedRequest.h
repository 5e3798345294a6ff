#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the fake game server received it. Query parameters and form fields are
// percent-decoded; the body is kept as sent.
struct RecordedRequest {
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    std::string method;
    std::string path;
    // Path and query exactly as sent, before decoding.
    std::string target;
    Pairs query;
    // cpp-httplib drops headers whose value is empty, so those never show here.
    Pairs headers;
    std::string body;
    // Filled for application/x-www-form-urlencoded bodies.
    Pairs form;
    // The client's port: two requests on one connection share it.
    int remotePort = -1;

    std::optional<std::string> Param(std::string_view name) const;
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> FormField(std::string_view name) const;

    // Splits "a=1&b=2" into decoded pairs.
    static Pairs ParseUrlEncoded(std::string_view text);
};

} // namespace testsupport
