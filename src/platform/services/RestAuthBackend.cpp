#include "platform/services/RestAuthBackend.h"

#include "platform/engine/Bind.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AuthError.h"

namespace platform::services {

RestAuthBackend::RestAuthBackend(
    std::string baseUrl, std::shared_ptr<net::HttpClient> http, std::chrono::milliseconds timeout)
    : baseUrl(std::move(baseUrl)), http(std::move(http)), timeout(timeout)
{
    while (!this->baseUrl.empty() && this->baseUrl.back() == '/') {
        this->baseUrl.pop_back();
    }
}

RestAuthBackend::~RestAuthBackend()
{
    for (const auto& [id, handle] : open) {
        http->Cancel(handle);
    }
}

void RestAuthBackend::Call(AuthRequest request, Done done)
{
    // Tokens and secrets travel in the body only, never in the address that a log may show.
    auto post = net::HttpRequest::PostJson(
        baseUrl + std::string(AuthOperationPath(request.operation)), WriteAuthRequest(request));
    post.timeout = timeout;
    post.maxBodyBytes = MAX_AUTH_ANSWER_BYTES;
    const std::uint64_t id = ++nextRequest;
    open[id] = http->Send(std::move(post),
        engine::BindToOwner(life, [this, id, done = std::move(done)](const net::HttpClient::Outcome& outcome) {
            open.erase(id);
            if (!outcome) {
                // An answer cut off at its limit came from the server: it is a bad answer, not a lost one.
                const bool tooLarge = net::TransportErrorOf(outcome.GetError()) == net::TransportError::BODY_TOO_LARGE;
                done(AuthFailure(tooLarge ? AuthErrorCode::FAILURE : AuthErrorCode::NETWORK_REQUEST_FAILED,
                    outcome.GetError().message));
                return;
            }
            done(ReadAuthAnswer(outcome->statusCode, outcome->body));
        }));
}

} // namespace platform::services
