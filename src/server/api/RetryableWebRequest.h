#pragma once

#include "platform/net/HttpHeader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {
class HttpClient;
struct HttpRequest;
struct HttpResponse;
} // namespace platform::net

// One request to the game server that can be rebuilt and sent again: a platform request goes out
// once, so each retry builds a fresh one from the kept method, body and authorisation choice,
// with the sign-in token read anew.
class RetryableWebRequest {
public:
    using FormData = std::vector<platform::net::HttpHeader>;

    static std::shared_ptr<RetryableWebRequest> Get(std::string url, bool requiresAuthorization);
    static std::shared_ptr<RetryableWebRequest> Post(std::string url, FormData formData, bool requiresAuthorization);
    static std::shared_ptr<RetryableWebRequest> PostWithBody(
        std::string url, std::string body, bool requiresAuthorization);

    ~RetryableWebRequest();
    RetryableWebRequest(const RetryableWebRequest&) = delete;
    RetryableWebRequest& operator=(const RetryableWebRequest&) = delete;

    // Starts the transfer; IsDone turns true on the main thread once it has ended. A transfer
    // that outlives this object writes nowhere.
    void SendRequest(platform::net::HttpClient& client);
    bool IsDone() const;
    bool IsModifiable() const;

    int Timeout() const;
    void SetTimeout(int seconds);
    std::string url() const;
    long responseCode() const;
    bool isNetworkError() const;
    bool isHttpError() const;
    std::string error() const;
    // The body of a complete answer; empty before one, and after a transport failure.
    const std::string& Data() const;
    // Whether the sign-in token may travel to this address: https, or http to this machine.
    bool MayCarryToken() const;
    // The request as it will go out next (or went out last).
    const platform::net::HttpRequest* Current() const { return request.get(); }

    void PrepareForRetry();

    int RetryAttempt = 1;
    int Id = 0;
    bool RequiresAuthorization = false;

private:
    struct Transfer;

    RetryableWebRequest(std::unique_ptr<platform::net::HttpRequest> request, bool requiresAuthorization);
    void Authorize();

    std::unique_ptr<platform::net::HttpRequest> request;
    std::optional<FormData> formData;
    std::optional<std::string> body;
    std::shared_ptr<Transfer> transfer;
};
