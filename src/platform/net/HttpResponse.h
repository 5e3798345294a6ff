#pragma once

#include "platform/net/HttpHeader.h"
#include "platform/net/TransportError.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// The outcome of one transfer. On a transport error the status is whatever arrived before the
// failure (0 when nothing did) and the body may be partial.
struct HttpResponse {
    long statusCode = 0;
    // The body exactly as received: text for API answers, raw bytes for pictures and bundles.
    std::string body;
    std::vector<HttpHeader> headers;
    TransportError error = TransportError::NONE;
    std::string errorMessage;

    bool IsTransportError() const { return error != TransportError::NONE; }
    bool IsHttpError() const { return !IsTransportError() && statusCode >= 400; }
    // First header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
    std::span<const std::byte> BodyBytes() const;
};

} // namespace platform::net
