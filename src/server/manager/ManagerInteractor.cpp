/*
 * Builds the URLs and JSON bodies of the manager requests and hands them to the API executor, each
 * with a request id that tells the answers apart. A call stores its caller in the one inherited
 * callback before it sends, so a later call replaces the caller of an earlier one. Both profile
 * updates end in SendProfile, and the shorter session checks end in the overload with four
 * parameters. Without an executor nothing is sent.
 */
#include "server/manager/ManagerInteractor.h"

#include "core/api/ApiConsts.h"
#include "core/locator/Core.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "platform/device/TimeZoneName.h"
#include "server/api/ApiExecutor.h"
#include "server/api/DataReceiverPool.h"
#include "squad/models/ManagerModel.h"
#include "ui/popups/PopupManager.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

constexpr const char* DEFAULT_BLOCKER_MESSAGE_KEY = "checking_connectivity";

// An empty text counts as blank too, because the search finds no other character in it; " a " does
// not.
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// Members are written in the order they are added, each only when it has a value.
class ProfileBody {
public:
    // An empty value leaves its key out, so the body never carries an empty string: with only a
    // name set it is {"name":"..."}.
    void Add(const char* key, const std::string& value)
    {
        if (!value.empty()) {
            body[key] = value;
        }
    }
    // By default dump throws on invalid UTF-8; the replace handler writes a substitute character
    // instead, so a damaged name cannot stop the update.
    std::string Text() const { return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }

private:
    // Starts as an object and not as null, so a body without members is written as {}.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
};

std::string StoredPushToken()
{
    return Core::preferences ? Core::preferences->Get(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN)
                             : std::string();
}

std::string WithHttps(std::string address)
{
    static constexpr std::string_view PLAIN = "http://";
    static constexpr std::string_view SECURE = "https://";
    for (std::size_t at = address.find(PLAIN); at != std::string::npos; at = address.find(PLAIN, at + SECURE.size())) {
        address.replace(at, PLAIN.size(), SECURE);
    }
    return address;
}

} // namespace

ManagerInteractor::ManagerInteractor()
    : BaseInteractor("ManagerInteractor"),
      CREATE_MANAGER(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=register&locale={0}&timezone={1}")),
      CREATE_MANAGER_WITH_TEAM_NAME(
          ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=register&locale={0}&timezone={1}&team_name={2}")),
      UPDATE_MANAGER(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=manager_update")),
      CHECK_VALID_SESSION(ApiConsts::BuildApiUrl(ApiConsts::Path::SRC, "req=check_session"))
{}

void ManagerInteractor::CreateManager(const std::string& userLanguage, const std::optional<std::string>& teamName,
    CallbackRef<IInteractorCallback> caller)
{
    callback = std::move(caller);
    // Every value goes through FillUrl, the language too: a text from outside never adds a
    // parameter of its own.
    const std::string timeZone = platform::device::TimeZoneName::Current();
    // The null test comes first because *teamName may only be read when a name is present. A name
    // with blanks around it is sent untrimmed.
    const std::string url = !teamName || IsBlank(*teamName)
        ? ApiConsts::FillUrl(CREATE_MANAGER, {userLanguage, timeZone})
        : ApiConsts::FillUrl(CREATE_MANAGER_WITH_TEAM_NAME, {userLanguage, timeZone, *teamName});
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPost(
            static_cast<int>(RequestId::CREATE_MANAGER), url, std::nullopt, ExecutorCallback(), nullptr, true);
    }
}

void ManagerInteractor::UpdateManager(const ManagerModel& manager, CallbackRef<IInteractorCallback> caller)
{
    callback = std::move(caller);
    ProfileBody body;
    body.Add("name", manager.Username);
    body.Add("image", manager.Image);
    body.Add("locale", manager.Locale);
    body.Add("email", manager.Email);
    body.Add("uid", manager.Uid);
    body.Add("device_registration_token", StoredPushToken());
    SendProfile(body.Text());
}

void ManagerInteractor::UpdateManagerAfterLogin(const std::string& name, const std::string& image,
    const std::string& email, const std::string& uid, CallbackRef<IInteractorCallback> caller)
{
    // Returns before the callback is replaced: the given caller is dropped, and one stored earlier
    // stays in place.
    if (Core::configuration && Core::configuration->ShouldShowTutorial()) {
        return;
    }
    callback = std::move(caller);
    ProfileBody body;
    body.Add("name", name);
    // Only this path rewrites the picture's address; UpdateManager sends its Image unchanged.
    body.Add("image", WithHttps(image));
    body.Add("email", email);
    body.Add("uid", uid);
    body.Add("device_registration_token", StoredPushToken());
    SendProfile(body.Text());
}

void ManagerInteractor::SendProfile(std::string body)
{
    if (Core::apiExecutor) {
        Core::apiExecutor->DoPostWithBody(static_cast<int>(RequestId::UPDATE_MANAGER), UPDATE_MANAGER, std::move(body),
            ExecutorCallback(), nullptr, true);
    }
}

void ManagerInteractor::CheckIsSessionValid(
    CallbackRef<IInteractorCallback> caller, const std::string& messageKey, bool autoDismissBlocker)
{
    // A caller that names a message gets the blocker in every case.
    CheckIsSessionValid(std::move(caller), true, messageKey, autoDismissBlocker);
}

void ManagerInteractor::CheckIsSessionValid(CallbackRef<IInteractorCallback> caller, bool showBlocker)
{
    CheckIsSessionValid(std::move(caller), showBlocker, DEFAULT_BLOCKER_MESSAGE_KEY, true);
}

void ManagerInteractor::CheckIsSessionValid(
    CallbackRef<IInteractorCallback> caller, bool showBlocker, const std::string& messageKey, bool autoDismissBlocker)
{
    callback = std::move(caller);
    // Stays null unless a blocker is asked for and is to go away by itself. With
    // autoDismissBlocker false no receiver goes along, so hiding the blocker is left to the
    // caller.
    std::shared_ptr<IDataReceiver> receiver;
    if (showBlocker) {
        if (Core::popupManager) {
            // Shown before the request goes out, so that even an immediate answer finds the
            // blocker there to hide.
            Core::popupManager->ShowLoadingBlocker(messageKey);
        }
        if (autoDismissBlocker && Core::DataReceiverPool) {
            receiver = Core::DataReceiverPool->ManagerDataReceiver;
        }
    }
    if (Core::apiExecutor) {
        Core::apiExecutor->DoGet(
            static_cast<int>(RequestId::CHECK_VALID_SESSION), CHECK_VALID_SESSION, ExecutorCallback(), receiver, true);
    }
}
