/*
 * Carries one game server request through sending, polling and retrying. The factories build the
 * platform request and keep the form or body for later; SendRequest then creates a Transfer, whose
 * presence locks the request and whose response marks the end. The status accessors read that
 * Transfer, so their answers mean something once IsDone is true. PrepareForRetry swaps in a new
 * request and drops the Transfer, which opens the object for changes and another send.
 */
#include "server/api/RetryableWebRequest.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Bind.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/Url.h"

using platform::net::HttpMethod;
using platform::net::HttpRequest;
using platform::net::HttpResponse;

namespace {

constexpr const char* AUTHORIZATION_HEADER = "Authorization-Token";

} // namespace

// The landing place of one send: no Transfer means not sent, an empty response means under way, a
// filled one means ended, whether by an answer or a transport failure.
struct RetryableWebRequest::Transfer {
    std::optional<platform::net::HttpClient::Outcome> response;
};

// The parameter has been moved from by the time the body runs and hides the member of the same
// name, so work on the request belongs in a method such as Authorize.
RetryableWebRequest::RetryableWebRequest(std::unique_ptr<HttpRequest> request, bool requiresAuthorization)
    : RequiresAuthorization(requiresAuthorization), request(std::move(request))
{
    Authorize();
}

// Defined here because the unique_ptr must see the complete HttpRequest to delete it, and the
// header only declares that type.
RetryableWebRequest::~RetryableWebRequest() = default;

std::shared_ptr<RetryableWebRequest> RetryableWebRequest::Get(std::string url, bool requiresAuthorization)
{
    // Uses new because make_shared cannot reach the private constructor.
    return std::shared_ptr<RetryableWebRequest>(new RetryableWebRequest(
        std::make_unique<HttpRequest>(HttpRequest::Get(std::move(url))), requiresAuthorization));
}

std::shared_ptr<RetryableWebRequest> RetryableWebRequest::Post(
    std::string url, FormData formData, bool requiresAuthorization)
{
    auto made = std::shared_ptr<RetryableWebRequest>(new RetryableWebRequest(
        std::make_unique<HttpRequest>(HttpRequest::PostForm(std::move(url), formData)), requiresAuthorization));
    // Moved only after PostForm has read it; the kept copy is what a retry is built from.
    made->formData = std::move(formData);
    return made;
}

std::shared_ptr<RetryableWebRequest> RetryableWebRequest::PostWithBody(
    std::string url, std::string body, bool requiresAuthorization)
{
    auto made = std::shared_ptr<RetryableWebRequest>(new RetryableWebRequest(
        std::make_unique<HttpRequest>(HttpRequest::PostJson(std::move(url), body)), requiresAuthorization));
    made->body = std::move(body);
    return made;
}

void RetryableWebRequest::Authorize()
{
    // The token never goes out in the clear: over plain http to another host the header is left
    // off, and the executor refuses the send.
    if (!RequiresAuthorization || !MayCarryToken()) {
        return;
    }
    const std::string token
        = Core::preferences ? Core::preferences->Get(Preferences::PrefKey::OAUTH_TOKEN) : std::string();
    request->SetHeader(AUTHORIZATION_HEADER, token);
}

void RetryableWebRequest::SendRequest(platform::net::HttpClient& client)
{
    if (!IsModifiable()) {
        return;
    }
    // Set before Send, so the request is locked at once. The callback captures a raw pointer and
    // leaves the lifetime check to BindToOwner; a captured shared_ptr would keep a dropped
    // Transfer alive.
    transfer = std::make_shared<Transfer>();
    client.Send(*request,
        platform::engine::BindToOwner(
            transfer, [target = transfer.get()](const platform::net::HttpClient::Outcome& response) {
                target->response = response;
            }));
}

bool RetryableWebRequest::IsDone() const
{
    return transfer && transfer->response.has_value();
}

bool RetryableWebRequest::IsModifiable() const
{
    return request && !transfer;
}

int RetryableWebRequest::Timeout() const
{
    // Whole seconds, rounded down: a count of 1500 reads as 1. Without a request the result is -1.
    return request ? static_cast<int>(request->timeout.count() / 1000) : -1;
}

void RetryableWebRequest::SetTimeout(int seconds)
{
    if (IsModifiable()) {
        request->timeout = std::chrono::seconds(seconds < 0 ? 0 : seconds);
    }
}

std::string RetryableWebRequest::url() const
{
    return request ? request->url : std::string();
}

long RetryableWebRequest::responseCode() const
{
    // Reads 200 before the end and 0 after a transport failure, so check IsDone before taking 200
    // as success.
    if (!IsDone()) {
        return 200;
    }
    return transfer->response->Ok() ? transfer->response->Value().statusCode : 0;
}

bool RetryableWebRequest::isNetworkError() const
{
    return IsDone() && !transfer->response->Ok();
}

bool RetryableWebRequest::isHttpError() const
{
    return IsDone() && transfer->response->Ok() && transfer->response->Value().IsHttpError();
}

std::string RetryableWebRequest::error() const
{
    if (!IsDone()) {
        return {};
    }
    const auto& outcome = *transfer->response;
    if (!outcome.Ok()) {
        return outcome.GetError().message.empty() ? std::string("Cannot connect to destination host")
                                                  : outcome.GetError().message;
    }
    // The protocol prefix is fixed text: an HTTP error with status 404 reads "HTTP/1.1 404".
    return outcome->IsHttpError() ? "HTTP/1.1 " + std::to_string(outcome->statusCode) : std::string();
}

const std::string& RetryableWebRequest::Data() const
{
    // Static because a reference is returned. A reference to a real body lasts only as long as its
    // Transfer, so copy it before PrepareForRetry.
    static const std::string none;
    return IsDone() && transfer->response->Ok() ? transfer->response->Value().body : none;
}

bool RetryableWebRequest::MayCarryToken() const
{
    const auto parsed = platform::net::Url::Parse(url());
    return parsed && parsed->MayCarrySecrets();
}

void RetryableWebRequest::PrepareForRetry()
{
    ++RetryAttempt;
    // Copied out first, since the request that holds the address is replaced below.
    std::string target = url();
    if (request && request->method == HttpMethod::GET) {
        request = std::make_unique<HttpRequest>(HttpRequest::Get(std::move(target)));
    } else if (formData) {
        request = std::make_unique<HttpRequest>(HttpRequest::PostForm(std::move(target), *formData));
    } else {
        request = std::make_unique<HttpRequest>(HttpRequest::PostJson(std::move(target), body.value_or(std::string())));
    }
    // An answer still on its way to the old Transfer is dropped with it. Authorize comes last
    // because the header must go on the new request.
    transfer.reset();
    Authorize();
}
