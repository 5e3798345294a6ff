#pragma once

#include "platform/net/HttpHeader.h"
#include "platform/net/HttpMethod.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {

// One request to send. The body holds bytes as they go on the wire; the factories fill it and the
// "Content-Type" header for the two POST forms.
struct HttpRequest {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    // The whole transfer; zero or less means TIMEOUT_FLOOR, so no request waits for ever.
    std::chrono::milliseconds timeout{0};
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};
    // A transfer slower than this many bytes a second for lowSpeedTime is abandoned.
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{30};
    // A larger answer fails as BODY_TOO_LARGE without being buffered beyond the limit.
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    // Streaming mode. When set, the body of a 2xx answer is not buffered: each chunk is handed to
    // this consumer on the I/O thread as it arrives, and a false return closes the transfer. The
    // callback then runs once at the end, with the status and headers and an empty body. A zero
    // timeout means no bound on the whole transfer: the low-speed limit bounds how long it may
    // stay silent. The consumer is destroyed on the I/O thread; it bounds what it keeps.
    std::function<bool(std::string_view chunk)> onBodyChunk;

    static constexpr std::chrono::milliseconds TIMEOUT_FLOOR{std::chrono::seconds(30)};
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = std::size_t{16} << 20;

    // The time-out the client applies.
    std::chrono::milliseconds EffectiveTimeout() const
    {
        if (timeout <= std::chrono::milliseconds::zero()) {
            return onBodyChunk ? std::chrono::milliseconds::zero() : TIMEOUT_FLOOR;
        }
        return timeout;
    }

    static HttpRequest Get(std::string url);
    // application/x-www-form-urlencoded; names and values are percent-encoded, in the given order.
    static HttpRequest PostForm(std::string url, const std::vector<HttpHeader>& fields);
    // The JSON text is sent as it is, with "Content-Type" "application/json".
    static HttpRequest PostJson(std::string url, std::string json);

    HttpRequest& SetHeader(std::string name, std::string value);
};

} // namespace platform::net
