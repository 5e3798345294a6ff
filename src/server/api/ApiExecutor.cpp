/*
 * Sends requests to the game server and decides what becomes of each answer. The Do methods build
 * a request and meet in ExecuteRequest, which either shows the connectivity popup or starts a
 * routine. The routine waits for the transfer, hands failures to OnTransportFailure, and otherwise
 * has the body searched for an error on a worker before OnAnswer acts on it. Retries enter
 * ExecuteRequest again with the same request object, which carries its id and attempt number. The
 * limits are read from the configuration, so InitializeApiExecutor has to run once that is
 * fetched.
 */
#include "server/api/ApiExecutor.h"

#include "core/text/LocalizedText.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "core/util/ApplicationUtils.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/Mapping.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/net/Url.h"
#include "platform/tween/TweenManager.h"
#include "server/api/ApiConsts.h"
#include "server/api/ApiErrorCodes.h"
#include "server/api/IApiExecutorCallback.h"
#include "server/api/IDataReceiver.h"
#include "server/api/RetryableWebRequest.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"
#include "ui/tutorial/TutorialManager.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

using platform::engine::Application;
using platform::engine::Ref;
using platform::engine::Routine;

namespace {

// The cut concerns the log alone; the receiver still gets the whole body.
constexpr std::size_t LOGGED_BODY_CHARACTERS = 1000;

// The key's value never reaches the log; the parameter's name stays.
std::string WithoutApiKey(std::string url)
{
    // The leading ? or & keeps a parameter such as apikey from matching. For example,
    // a?key=abc&id=3 becomes a?key=&id=3.
    for (std::string_view marker : {"?key=", "&key="}) {
        const auto at = url.find(marker);
        if (at == std::string::npos) {
            continue;
        }
        const auto value = at + marker.size();
        const auto end = url.find('&', value);
        url.erase(value, end == std::string::npos ? std::string::npos : end - value);
        break;
    }
    return url;
}

// A reload of the loading scene starts over from an empty store: what was asked before it must
// not land in the new one, nor retry, nor raise popups there.
bool FromEarlierStartUp(std::uint64_t startUp, const RetryableWebRequest& request)
{
    // The caller notes the count before its first wait and compares it after each one, as a reload
    // can happen during either.
    if (Core::StartUpCount() == startUp) return false;
    Log::DebugInfo("[API] Dropped the answer of an earlier start-up: " + WithoutApiKey(request.url()));
    return true;
}

std::string RetryCount(int attempt, int allowed)
{
    return "(" + std::to_string(attempt) + "/" + std::to_string(allowed) + ")";
}

} // namespace

ApiExecutor::ApiExecutor() : client(platform::net::SharedHttpClient())
{
    // A request sent right before a scene load (the device take-over) must still go out.
    persist = true;
}

ApiExecutor::~ApiExecutor() = default;

void ApiExecutor::OnSingletonReady()
{
    Core::apiExecutor = this;
    InitializeApiExecutor();
}

void ApiExecutor::InitializeApiExecutor()
{
    // Leaves the address empty and both limits at 0; a later call, after the fetch, fills them in.
    if (!Core::configuration || !Core::configuration->IsFetched()) {
        return;
    }
    CLOSE_SESSIONS_URL = ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=set_device");
    maxAllowedRetries = Core::configuration->GetApiRetries();
    maxAllowedTimeout = Core::configuration->GetApiTimeout();
}

void ApiExecutor::DoGet(int id, std::string url, Callback callback, Receiver dataReceiver, bool requiresAuthorization)
{
    ExecuteRequest(id, RetryableWebRequest::Get(std::move(url), requiresAuthorization), std::move(callback),
        std::move(dataReceiver));
}

void ApiExecutor::DoPost(int id, std::string url, std::optional<FormBody> body, Callback callback,
    Receiver dataReceiver, bool requiresAuthorization)
{
    ExecuteRequest(id, RetryableWebRequest::Post(std::move(url), body.value_or(FormBody{}), requiresAuthorization),
        std::move(callback), std::move(dataReceiver));
}

void ApiExecutor::DoPostWithBody(
    int id, std::string url, std::string body, Callback callback, Receiver dataReceiver, bool requiresAuthorization)
{
    ExecuteRequest(id, RetryableWebRequest::PostWithBody(std::move(url), std::move(body), requiresAuthorization),
        std::move(callback), std::move(dataReceiver));
}

void ApiExecutor::ExecuteRequest(
    int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver)
{
    if (!request) {
        return;
    }
    // While the tutorial is pending outside the loading scene, an offline request is started
    // anyway. Its failure then ends silently in OnTransportFailure, so the tutorial is not
    // interrupted by a popup.
    if (!platform::device::Reachability::IsInternetReachable()
        && (GameScenes::IsLoadingSceneActive() || TutorialManager::IsTutorialFinished())) {
        ShowNoConnectivityPopup(id, std::move(request), std::move(callback), std::move(dataReceiver));
        return;
    }
    StartRoutine(ExecuteRequestAsync(id, std::move(request), std::move(callback), std::move(dataReceiver)));
}

Routine ApiExecutor::ExecuteRequestAsync(
    int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver)
{
    // Read once before the waits, so one attempt keeps to one view of the tutorial even if it
    // finishes meanwhile. A retry starts a new routine and reads it again.
    const bool tutorialFinished = !TutorialManager::IsStoredTutorialPending();
    const std::uint64_t startUp = Core::StartUpCount();
    Log::DebugInfo("[API] Executing request:" + WithoutApiKey(request->url()));
    // The id is stored on the request because OnAnswer and the retries take it from there.
    request->Id = id;
    // A request that can no longer be changed is not sent; the callback gets an error without
    // content, and nothing at all while the tutorial is pending.
    if (!request->IsModifiable()) {
        if (IApiExecutorCallback* caller = callback.Get(); caller != nullptr && tutorialFinished) {
            caller->OnError(std::nullopt);
        }
        co_return;
    }
    // Retries pass through here as well, so the token rule is checked before each send. The error
    // code 0 is the one transport failures also use, as there is no server error to quote.
    if (request->RequiresAuthorization && !request->MayCarryToken()) {
        const auto parsed = platform::net::Url::Parse(request->url());
        const std::string message = "Refused to send the sign-in token without https to "
            + (parsed ? parsed->Host() : std::string("an unreadable address"));
        Log::Error("[API] " + message);
        if (IApiExecutorCallback* caller = callback.Get(); caller != nullptr && tutorialFinished) {
            caller->OnError(ApiError{0, message});
        }
        co_return;
    }
    // The time-out has to be set before the request goes out.
    request->SetTimeout(maxAllowedTimeout);
    request->SendRequest(*client);
    // A named wait: g++ 12 mishandles the destruction of temporaries inside a co_await.
    platform::engine::RoutineWait transferDone = platform::engine::WaitUntil([request] { return request->IsDone(); });
    // The routine gives up the main thread here, and the condition shares ownership of the
    // request, which therefore outlives the wait.
    co_await transferDone;

    // A transport failure first: a 400 or 401 whose body never arrived whole is no answer.
    if (FromEarlierStartUp(startUp, *request)) co_return;
    const long status = request->responseCode();
    // A 400 or 401 counts as an answer because its body may hold the server's error object. Any
    // other HTTP error, such as a 500, goes to the transport retries without its body being read,
    // and so does a 401 with a network error.
    const bool answered = !request->isNetworkError() && (status == 400 || status == 401 || !request->isHttpError());
    if (!answered) {
        OnTransportFailure(request, callback, dataReceiver, tutorialFinished);
        co_return;
    }
    // The body is read on a worker; a large answer must not hold up a frame. The routine keeps
    // the slot alive, so a routine that ends with its component drops the result.
    auto verdict = std::make_shared<std::optional<std::optional<ApiError>>>();
    // The slot is a nested optional: the outer one tells that the worker has finished, the inner
    // one whether it found an error. A body without error therefore still fills the outer one and
    // ends the wait below.
    Application::Current().GetTaskPool().Run([request] { return GetPossibleApiError(request->Data()); },
        std::weak_ptr<std::optional<std::optional<ApiError>>>(verdict),
        [verdict](std::optional<ApiError> error) { *verdict = std::move(error); });
    platform::engine::RoutineWait bodyRead = platform::engine::WaitUntil([verdict] { return verdict->has_value(); });
    co_await bodyRead;
    // The loading scene may have been reloaded while the worker read the body, so the check is
    // repeated before anything is applied.
    if (FromEarlierStartUp(startUp, *request)) co_return;
    OnAnswer(request, callback, dataReceiver, tutorialFinished, **verdict);
}

void ApiExecutor::OnTransportFailure(const std::shared_ptr<RetryableWebRequest>& request, const Callback& callback,
    const Receiver& dataReceiver, bool tutorialFinished)
{
    // With the tutorial pending a failure is neither retried nor reported to the callback.
    if (!tutorialFinished) {
        return;
    }
    // The limit itself is still retried: with 3 allowed, attempt 3 goes out again and attempt 4 is
    // reported to the callback.
    if (request->RetryAttempt <= maxAllowedRetries) {
        Log::DebugInfo("[API] Request failed: " + request->error() + ". Retrying "
            + RetryCount(request->RetryAttempt, maxAllowedRetries));
        // Comes after the log line, which needs the failed attempt's error and number, and before
        // the same object is sent again.
        request->PrepareForRetry();
        // The retry follows without delay, but through ExecuteRequest, so a connection lost
        // meanwhile leads to the popup instead.
        ExecuteRequest(request->Id, request, callback, dataReceiver);
        return;
    }
    Log::DebugInfo("[API] Error: " + request->error() + ". No more retries.");
    if (IApiExecutorCallback* caller = callback.Get()) {
        caller->OnError(ApiError{0, request->error()});
    }
}

void ApiExecutor::OnAnswer(const std::shared_ptr<RetryableWebRequest>& request, const Callback& callback,
    const Receiver& dataReceiver, bool tutorialFinished, const std::optional<ApiError>& error)
{
    const std::string& body = request->Data();
    Log::DebugInfo("[API] Success. Incoming data: " + body.substr(0, LOGGED_BODY_CHARACTERS));
    // Success is handled even while the tutorial is pending. The receiver gets the body before the
    // callback hears of success, yet a receiver that parses on a worker applies it later, so
    // OnSuccess must not count on updated models.
    if (!error) {
        if (dataReceiver) {
            dataReceiver->OnDataModelUpdate(request->Id, body);
        }
        if (IApiExecutorCallback* caller = callback.Get()) {
            caller->OnSuccess();
        }
        return;
    }
    // From here on there is an error, and a pending tutorial hides it from the player and the
    // callback alike.
    if (!tutorialFinished) {
        return;
    }
    // This error concerns the whole client, so the player decides in a popup, and the request's
    // callback is not told.
    if (error->ErrorCode == ApiErrorCodes::ANOTHER_SESSION) {
        ShowAnotherDevicePopup();
        return;
    }
    if (error->ErrorCode == ApiErrorCodes::UNAUTHORIZED) {
        // The attempt number is shared with the transport failures, so both kinds of retry draw on
        // one allowance.
        if (request->RetryAttempt <= maxAllowedRetries) {
            Log::DebugInfo("[API] Request failed due to UNAUTHORIZED: " + request->error() + ". Retrying "
                + RetryCount(request->RetryAttempt, maxAllowedRetries));
            // Unlike a transport failure, this waits 5 seconds before the resend. The action is
            // bound to this executor, and the callback hears nothing until a later attempt settles
            // the outcome.
            platform::tween::TweenManager::Current().DelayedCall(this, SECONDS_WAIT_TO_RETRY_UNAUTHORIZED,
                platform::engine::BindToOwner(this, [this, request, callback, dataReceiver] {
                    request->PrepareForRetry();
                    ExecuteRequest(request->Id, request, callback, dataReceiver);
                }));
            return;
        }
        Log::DebugInfo("[API] Request failed due to UNAUTHORIZED: " + request->error() + ". No more retries.");
    }
    // Reached by an UNAUTHORIZED error with no retries left and by the other server errors, which
    // are not retried.
    if (IApiExecutorCallback* caller = callback.Get()) {
        caller->OnError(error);
    }
}

// Runs on a task pool worker, so it works on its argument alone and touches no member of the
// executor.
std::optional<ApiError> ApiExecutor::GetPossibleApiError(const std::string& data)
{
    // An empty body means no error, so OnAnswer treats it as a success.
    if (data.empty()) {
        return std::nullopt;
    }
    const platform::Result<nlohmann::json> parsed = platform::json::ParseBounded(data);
    if (!parsed || !parsed->is_object()) {
        Log::Warning(std::string("Could not read json: ")
            + (parsed ? std::string("the answer is JSON but not an object") : parsed.GetError().message));
        // An unreadable body is no server error either; it goes on to the receiver, whose own
        // reading has to cope with it.
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    const auto found = root.find("error");
    // Only an object or array with content counts: {"error":[]} and {"error":"text"} both mean no
    // error, while {"error":{"a":1}} is read further.
    if (found == root.end() || !(found->is_object() || found->is_array()) || found->empty()) {
        return std::nullopt;
    }
    auto mapped = platform::json::ParseValue<ApiError>(*found, "API Error", &ApiError::Read);
    if (mapped.model) {
        return mapped.model;
    }
    for (const auto& warning : mapped.warnings) {
        Log::Warning(warning);
    }
    // Content that cannot be mapped must still come back as an error, or the answer would be taken
    // for a success.
    return ApiError{999, ""};
}

void ApiExecutor::CloseOtherSessions()
{
    // Sent before the scene load, with no callback or receiver, since nothing here waits for the
    // outcome. The executor persists across the load, so the transfer can finish.
    ExecuteRequest(0, RetryableWebRequest::Get(CLOSE_SESSIONS_URL, true), {}, {});
    GameScenes::LoadLoadingScene("API");
}

void ApiExecutor::ShowNoConnectivityPopup(
    int id, std::shared_ptr<RetryableWebRequest> request, Callback callback, Receiver dataReceiver)
{
    if (!Core::popupManager) {
        return;
    }
    Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) {
        return;
    }
    // In the loading scene the player must be able to retry even while the tutorial is pending;
    // otherwise the request would wait unsent behind a popup that shows nothing.
    popup->showDuringTutorial = true;
    // The retry action holds copies of everything the request needs and calls ExecuteRequest,
    // which checks the connection anew; while offline, the popup simply returns. The other button
    // minimizes the application.
    popup->ShowConfirmation(LocalizedText::Get("connectivity_error_message",
                                "Cannot connect to the server. Please check your connectivity and try again later"),
        platform::engine::BindToOwner(
            this, [this, id, request, callback, dataReceiver] { ExecuteRequest(id, request, callback, dataReceiver); }),
        LocalizedText::Get("connectivity_error_retry_button", "Retry"), &ApplicationUtils::Minimize,
        LocalizedText::Get("connectivity_error_cancel_button", "Quit"), false);
}

void ApiExecutor::ShowAnotherDevicePopup()
{
    if (!Core::popupManager) {
        return;
    }
    Core::popupManager->HideLoadingBlocker();
    Ref<ConfirmationPopupController> popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) {
        return;
    }
    // Accepting takes the account over and reloads, while the other button minimizes and leaves
    // the other session alone.
    popup->ShowConfirmation(LocalizedText::Get("multiple_sessions_confirmation_desc",
                                "You have another sesion opened in another device. Use this device instead?"),
        platform::engine::BindToOwner(this, [this] { CloseOtherSessions(); }),
        LocalizedText::Get("confirmation_popup_accept_button", "OK"), &ApplicationUtils::Minimize,
        LocalizedText::Get("confirmation_popup_exit_button", "Exit"), false);
}
