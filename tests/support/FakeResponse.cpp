/*
 * Fills in answers for the fake server, starting from the struct's defaults and changing what each
 * case needs; nothing is sent here.
 */
#include "support/FakeResponse.h"

#include <nlohmann/json.hpp>

namespace testsupport {

FakeResponse FakeResponse::Json(std::string body, int status)
{
    FakeResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

FakeResponse FakeResponse::Status(int status, std::string body)
{
    FakeResponse response;
    response.status = status;
    response.body = std::move(body);
    response.contentType = "text/plain";
    return response;
}

FakeResponse FakeResponse::ApiError(int code, std::string_view text, int status)
{
    const nlohmann::json error = {{"error", {{"error_code", code}, {"error_string", text}}}};
    return Json(error.dump(), status);
}

FakeResponse FakeResponse::NotJson()
{
    FakeResponse response;
    response.body = "<html><body>Internal error</body></html>";
    response.contentType = "text/html";
    return response;
}

FakeResponse FakeResponse::TruncatedJson(std::string_view json)
{
    // Rounds down: the 7 characters of {"a":1} become the 3 of {"a, which no longer parses.
    return Json(std::string(json.substr(0, json.size() / 2)));
}

FakeResponse FakeResponse::DroppedMidBody(std::string body)
{
    FakeResponse response = Json(std::move(body));
    // The body stays whole and only the limit is set, 3 for a body of 7 bytes. It is read from the
    // response because `body` has been moved from.
    response.dropAfterBytes = response.body.size() / 2;
    return response;
}

FakeResponse FakeResponse::Bytes(std::string bytes, std::string contentType)
{
    FakeResponse response;
    response.body = std::move(bytes);
    response.contentType = std::move(contentType);
    return response;
}

FakeResponse FakeResponse::Stall(FakeResponse then)
{
    then.stalled = true;
    return then;
}

} // namespace testsupport
