#pragma once

#include "platform/net/HttpHeader.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// One complete HTTP answer, whatever its status. A transfer that ends early is no answer: the
// client reports it as an error instead.
struct HttpResponse {
    long statusCode = 0;
    // The body exactly as received: text for API answers, raw bytes for pictures and bundles.
    std::string body;
    std::vector<HttpHeader> headers;

    bool IsHttpError() const { return statusCode >= 400; }
    // First header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
    std::span<const std::byte> BodyBytes() const;
};

} // namespace platform::net
