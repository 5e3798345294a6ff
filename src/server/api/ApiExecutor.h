#pragma once

#include "core/api/ApiError.h"
#include "core/api/CallbackRef.h"
#include "core/locator/SceneSingleton.h"
#include "platform/net/HttpHeader.h"
#include "server/startup/GameScenes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::engine {
class Routine;
}
namespace platform::net {
class HttpClient;
}
class IApiExecutorCallback;
class IDataReceiver;
class RetryableWebRequest;

// The one gateway to the game server's API: sends, retries transport failures and expired
// authorisations, handles the errors that concern the whole client, and otherwise hands the body
// to the receiver and the outcome to the callback, always on the main thread.
class ApiExecutor : public SceneSingleton<ApiExecutor> {
public:
    using Callback = CallbackRef<IApiExecutorCallback>;
    using Receiver = std::shared_ptr<IDataReceiver>;
    using FormBody = std::vector<platform::net::HttpHeader>;

    static constexpr float SECONDS_WAIT_TO_RETRY_UNAUTHORIZED = 5.0f;
    static constexpr const char* LOADING_SCENE_NAME = GameScenes::LOADING_SCENE;

    // Empty, and no retries nor time-out, until the remote configuration has been fetched.
    std::string CLOSE_SESSIONS_URL;
    int maxAllowedRetries = 0;
    int maxAllowedTimeout = 0;

    ApiExecutor();
    ~ApiExecutor() override;

    void InitializeApiExecutor();

    void DoGet(int id, std::string url, Callback callback, Receiver dataReceiver, bool requiresAuthorization);
    // An absent body sends an empty form.
    void DoPost(int id, std::string url, std::optional<FormBody> body, Callback callback, Receiver dataReceiver,
        bool requiresAuthorization);
    void DoPostWithBody(int id, std::string url, std::string body, Callback callback, Receiver dataReceiver,
        bool requiresAuthorization);
    void ExecuteRequest(int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver);

    // The server's "error" object of a body, when it has one with content. Any thread.
    static std::optional<ApiError> GetPossibleApiError(const std::string& data);

    // Takes the account over for this device and runs the start-up again.
    void CloseOtherSessions();

protected:
    void OnSingletonReady() override;

private:
    platform::engine::Routine ExecuteRequestAsync(
        int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver);
    void OnTransportFailure(const std::shared_ptr<RetryableWebRequest>& request, const Callback& callback,
        const Receiver& dataReceiver, bool tutorialFinished);
    void OnAnswer(const std::shared_ptr<RetryableWebRequest>& request, const Callback& callback,
        const Receiver& dataReceiver, bool tutorialFinished, const std::optional<ApiError>& error);
    void ShowNoConnectivityPopup(
        int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver);
    void ShowAnotherDevicePopup();

    std::shared_ptr<platform::net::HttpClient> client;
};
