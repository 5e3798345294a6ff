#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// What the fake game server answers to one request, failures included.
struct FakeResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Held back until FakeGameServer::ReleaseStalled (or Stop), to outlast a client's time-out.
    bool stalled = false;
    // Declares the whole body but closes the connection after this many bytes of it.
    std::optional<std::size_t> dropAfterBytes;

    static FakeResponse Json(std::string body, int status = 200);
    static FakeResponse Status(int status, std::string body = "");
    // {"error": {"error_code": code, "error_string": text}}
    static FakeResponse ApiError(int code, std::string_view text, int status = 200);
    // An HTML error page where JSON was expected.
    static FakeResponse NotJson();
    // A complete HTTP answer whose JSON text is cut in half.
    static FakeResponse TruncatedJson(std::string_view json);
    // An answer whose connection drops halfway through the body.
    static FakeResponse DroppedMidBody(std::string body);
    static FakeResponse Bytes(std::string bytes, std::string contentType);
    // Sends `then` once released.
    static FakeResponse Stall(FakeResponse then = Json("{}"));
};

} // namespace testsupport
