#pragma once

#include "platform/net/HttpHeader.h"
#include "platform/net/HttpMethod.h"

#include <chrono>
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
    // Zero means no time-out.
    std::chrono::milliseconds timeout{0};

    static HttpRequest Get(std::string url);
    // application/x-www-form-urlencoded; names and values are percent-encoded, in the given order.
    static HttpRequest PostForm(std::string url, const std::vector<HttpHeader>& fields);
    // The JSON text is sent as it is, with "Content-Type" "application/json".
    static HttpRequest PostJson(std::string url, std::string json);

    HttpRequest& SetHeader(std::string name, std::string value);
};

} // namespace platform::net
