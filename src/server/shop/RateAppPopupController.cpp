/*
 * Runs a two-step popup: a question whether the player likes the game, then either the store page
 * or a feedback form that opens a prepared mail. Awake finds the containers, fills the texts and
 * wires three buttons to their handlers. OnRateAppConfirmed and OnEmailSuggestion both build an
 * address and pass it to Open, which goes through the replaceable openUrl. The mail address is put
 * together by static helpers that read global state but none of the popup's own.
 */
#include "server/shop/RateAppPopupController.h"

#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizedText.h"
#include "platform/device/AppInfo.h"
#include "platform/device/Links.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/net/UrlBuilder.h"
#include "server/gamedata/GameData.h"
#include "server/shop/ShopTemplates.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <sys/utsname.h>

namespace ui = platform::gui::ui;

namespace {

// The form encoding: a blank becomes a plus sign.
std::string FormEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        // Bytes are encoded one at a time so that blanks can be picked out on the way; a
        // multi-byte character is therefore handed to Encode in pieces.
        encoded += c == ' ' ? std::string("+") : platform::net::UrlBuilder::Encode(std::string_view(&c, 1));
    }
    return encoded;
}

// A plain address: one "@" between a local part and a domain, nothing that would end the
// recipient and start headers of the mail.
bool IsPlainAddress(std::string_view address)
{
    const auto at = address.find('@');
    // An "@" at the start or the end fails, as does a second one, so both parts hold at least one
    // character.
    return at != std::string_view::npos && at > 0 && at + 1 < address.size()
        && address.find('@', at + 1) == std::string_view::npos
        && std::all_of(address.begin(), address.end(), [](unsigned char c) {
               // Printable ASCII alone gets through: blanks, control characters and bytes from
               // 0x7F up are rejected. The percent sign is barred too, since it could carry a
               // separator in encoded form.
               return c > ' ' && c < 0x7F && c != '?' && c != '&' && c != '#' && c != '%' && c != '/' && c != ':'
                   && c != ',';
           });
}

std::string OperatingSystem()
{
    utsname name{};
    // A nonzero result means the structure was not filled, so the mail shows a dash instead.
    if (uname(&name) != 0) return "-";
    return std::string(name.sysname) + " " + name.release;
}

void SetLabel(const platform::engine::GameObject& root, const char* path, const char* key, const char* fallback)
{
    if (auto label = ui::Part<platform::gui::Label>(root, path)) label->SetText(LocalizedText::Get(key, fallback));
}

} // namespace

void RateAppPopupController::Awake()
{
    const auto& root = GetGameObject();
    if (!rateContainerObject) rateContainerObject = root.Find(ShopTemplates::RATE_CONTAINER);
    if (!feedbackContainerObject) feedbackContainerObject = root.Find(ShopTemplates::FEEDBACK_CONTAINER);
    // An opener set before Awake is kept, which is what makes the replacement possible.
    if (!openUrl) openUrl = &platform::device::Links::OpenUrl;
    SetLabel(root, ShopTemplates::RATE_QUESTION, "rate_app_question", "Are you enjoying the game?");
    SetLabel(root, ShopTemplates::FEEDBACK_QUESTION, "rate_app_feedback_question", "Tell us how we can do better");
    // Each button's caption is expected in a child named Text below the button's path. The handler
    // pointer is captured by value because the click comes long after this lambda's parameters are
    // gone.
    const auto bind
        = [&](const char* path, const char* key, const char* fallback, void (RateAppPopupController::*on)()) {
              SetLabel(root, (std::string(path) + "/Text").c_str(), key, fallback);
              if (auto button = ui::Part<platform::gui::Button>(root, path)) {
                  button->onClick.AddListener(this, [this, on] { (this->*on)(); });
              }
          };
    bind(ShopTemplates::RATE_BUTTON, "rate_app_rate_button", "Rate us", &RateAppPopupController::OnRateAppConfirmed);
    bind(ShopTemplates::NOT_REALLY_BUTTON, "rate_app_not_really", "Not really", &RateAppPopupController::ShowFeedback);
    bind(ShopTemplates::FEEDBACK_BUTTON, "rate_app_feedback_button", "Send feedback",
        &RateAppPopupController::OnEmailSuggestion);
}

void RateAppPopupController::ShowFeedback()
{
    if (rateContainerObject) rateContainerObject->SetActive(false);
    if (feedbackContainerObject) feedbackContainerObject->SetActive(true);
}

void RateAppPopupController::Open(const std::string& url)
{
    if (!openUrl) return;
    // A refused link is only logged; the popup stays as it was.
    if (const auto opened = openUrl(url); !opened) Log::Warning(opened.GetError().message);
}

void RateAppPopupController::OnRateAppConfirmed()
{
    // Stored before the link is opened, so the player counts as having rated even if the store
    // page fails to open.
    if (Core::preferences) Core::preferences->Set(Preferences::PrefKey::USER_ALREADY_RATED, "1");
    Open(Core::configuration ? Core::configuration->GetStorePageUrl() : std::string());
}

void RateAppPopupController::OnEmailSuggestion()
{
    Open(BuildFeedbackMailUrl(
        Core::configuration ? Core::configuration->GetFeedbackEmail() : std::string(), BuildEmailBody()));
}

std::string RateAppPopupController::BuildEmailBody()
{
    const auto store = Core::GameData;
    // A dash replaces an id whose model is not loaded, so the mail can be written before the
    // player's data has arrived.
    const std::string userId = store && store->Manager ? store->Manager->Id : "-";
    const std::string teamId = store && store->Team ? store->Team->Id : "-";
    return LocalizedText::Get("feedback_email_placeholder", "")
        + "\n\n\n\n\n---- Useful Information ----\nOS: " + OperatingSystem()
        + "\nApp version: " + platform::device::AppInfo::Version() + "\nUser ID: " + userId + "\nTeam ID: " + teamId;
}

std::string RateAppPopupController::BuildFeedbackMailUrl(std::string_view address, std::string_view body)
{
    // A rejected address leaves the recipient blank but keeps the rest: one with two "@" signs
    // yields "mailto:?subject=" followed by the subject and body. Both of those are encoded, so an
    // "&" or line break in the text cannot split the link.
    const std::string_view recipient = IsPlainAddress(address) ? address : std::string_view();
    return "mailto:" + std::string(recipient) + "?subject=" + FormEncode(FEEDBACK_SUBJECT)
        + "&body=" + FormEncode(body);
}
