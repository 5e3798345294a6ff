/*
 * Fills one table with either the followed managers or the results of a search. Requests go out
 * through userFollowInteractor, but the lists come back as events: OnSuccess merely ends the
 * interaction, while the event handlers supply the rows. Fetched followed clubs are first stored
 * in the game data's followingUsers and then shown from there. Every list passes through ShowRows,
 * which also takes the loading sign down. Awake has to run before a search, as it creates the
 * interactor.
 */
#include "server/manager/UserFinder.h"

#include "core/events/DataReceivedEvents.h"
#include "core/events/EventCallback.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/IConfiguration.h"
#include "core/text/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/gui/Utf8.h"
#include "platform/text/Regex.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/ManagerModel.h"
#include "server/manager/UserDisplayingPopupController.h"
#include "server/manager/UserFollowInteractor.h"
#include "server/manager/UserSearchTemplates.h"
#include "squad/models/TeamModel.h"
#include "ui/tables/TableView.h"
#include "ui/toast/ToastController.h"

using EventSystems::DataReceived::FollowingUsersReceived;
using EventSystems::DataReceived::UserSearchResultReceived;
using platform::gui::Button;
using platform::gui::InputField;
using platform::gui::Label;
using platform::gui::ui::Part;

namespace {

// Covers the default values of the two title keys; a finder given another key falls back to an
// empty title.
const char* EnglishTitle(const std::string& key)
{
    return key == "user_search_following_title" ? "Managers you follow"
        : key == "user_search_results_title"    ? "Search results"
                                                : "";
}

// Tells whether the followed set exists, not whether it holds anyone, which is why Awake asks for
// the count as well.
bool Followed()
{
    return Core::GameData && Core::GameData->followingUsers;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

} // namespace

UserFinder::UserFinder() = default;
// Defined here and not in the header, where Regex and UserFollowInteractor are only declared: a
// unique_ptr needs the complete type to delete its object.
UserFinder::~UserFinder() = default;

void UserFinder::FindParts()
{
    auto& self = GetGameObject();
    if (!inputFieldComponent) inputFieldComponent = Part<InputField>(self, UserSearchTemplates::INPUT);
    if (!searchButton) searchButton = Part<Button>(self, UserSearchTemplates::SEARCH);
    if (!usersTable) usersTable = Part<TableView>(self, UserSearchTemplates::USERS);
    if (!usersTableLoading) usersTableLoading = self.Find(UserSearchTemplates::LOADING);
    if (!usersTableTitle) usersTableTitle = Part<Label>(self, UserSearchTemplates::TITLE);
    if (!noUsersFoundText) noUsersFoundText = self.Find(UserSearchTemplates::NO_USERS_FOUND);
    // Searched upwards, since the finder is built into a popup; the rows receive this controller
    // to report their clicks to.
    if (!popupController) popupController = self.GetComponentInParent<UserDisplayingPopupController>();
}

void UserFinder::ShowFixedTexts()
{
    auto& self = GetGameObject();
    if (auto label = Part<Label>(self, UserSearchTemplates::SEARCH_TEXT))
        label->SetText(LocalizedText::Get("user_search_search", "Search"));
    if (auto label = Part<Label>(self, UserSearchTemplates::INPUT_PLACEHOLDER)) {
        label->SetText(LocalizedText::Get("user_search_placeholder", "Name or manager ID"));
    }
    // The same node serves twice: here as the label that gets its text, in ShowRows as the object
    // that is switched on and off.
    if (auto label = Part<Label>(self, UserSearchTemplates::NO_USERS_FOUND)) {
        label->SetText(LocalizedText::Get("user_search_no_users", "No managers found"));
    }
}

void UserFinder::Awake()
{
    FindParts();
    ShowFixedTexts();
    const std::string pattern = Core::configuration ? Core::configuration->GetUserNameValidationRegex()
                                                    : ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX;
    auto compiled = platform::text::Regex::Compile(pattern);
    // Without any expression ValidateInput refuses every character and nothing could be typed, so
    // a configured one that does not compile is replaced by the built-in one.
    if (!compiled) {
        Log::Warning("[UserFinder] The user name expression does not compile; using the built-in one");
        compiled = platform::text::Regex::Compile(ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX);
    }
    if (compiled) userValidationRegex = std::make_unique<platform::text::Regex>(std::move(compiled.Value()));
    if (inputFieldComponent) {
        inputFieldComponent->filter.AddValidator(
            [this](const std::string& text, int index, char32_t added) { return ValidateInput(text, index, added); });
    }
    if (searchButton) searchButton->onClick.AddListener(this, [this] { OnSearchButton(); });
    userFollowInteractor = std::make_unique<UserFollowInteractor>();

    // Made before the early return below, because searches need it whether or not the followed
    // list has to be fetched.
    if (Core::events) {
        subscriptions.Add(
            Core::events->Subscribe(EventSystems::Callback<&UserFinder::OnUserSearchResultReceived>(this)));
    }
    // A filled set is shown at once without a request. An empty one is fetched, also when the user
    // simply follows nobody.
    if (Followed() && Core::GameData->followingUsers->GetFollowingCount() > 0) {
        ShowFollowingList();
        return;
    }
    // Subscribed before the request is sent, so that its event cannot pass unheard.
    if (Core::events) {
        subscriptions.Add(Core::events->Subscribe(EventSystems::Callback<&UserFinder::OnFollowingUsersReceived>(this)));
    }
    userFollowInteractor->StartInteracting();
    userFollowInteractor->GetFollowingUsers(platform::engine::Ref<UserFinder>(this));
    ShowLoading(true);
}

void UserFinder::OnDestroy()
{
    // The interactor is null if Awake never ran.
    if (userFollowInteractor) userFollowInteractor->StopInteracting();
}

char32_t UserFinder::ValidateInput(const std::string&, int, char32_t addedChar) const
{
    if (!userValidationRegex) {
        // 0 refuses the character.
        return 0;
    }
    // The expression works on UTF-8 text, so the character is encoded first. With [a-z] as the
    // expression, 'b' is found and returned, while '!' gives no match and becomes 0. A rule about
    // length or position has no effect here, as the rest of the text is not looked at.
    std::string alone;
    platform::gui::Utf8::Append(alone, addedChar);
    return userValidationRegex->FindAll(alone).empty() ? 0 : addedChar;
}

void UserFinder::OnSearchButton()
{
    const std::string text = inputFieldComponent ? inputFieldComponent->Text() : std::string();
    // Searching for nothing is the way back from the results to the followed list, and it sends no
    // request.
    if (IsBlank(text)) {
        ShowFollowingList();
        return;
    }
    userFollowInteractor->StartInteracting();
    userFollowInteractor->SearchUser(text, platform::engine::Ref<UserFinder>(this));
    // The title changes at once, but the table is left as it is until the result event brings new
    // rows.
    SetTitle(usersTableSearchTitleKey);
    ShowLoading(true);
}

void UserFinder::OnSuccess()
{
    userFollowInteractor->StopInteracting();
}

void UserFinder::OnError(std::optional<ApiError>)
{
    userFollowInteractor->StopInteracting();
    if (Core::toastController) Core::toastController->ShowGenericErrorToast();
    // Resets the title and hides the loading sign too, so a failed search does not leave its title
    // above the followed list.
    ShowFollowingList();
}

void UserFinder::OnUserSearchResultReceived(const UserSearchResultReceived& received)
{
    ShowRows(received.UserTeams);
    SetTitle(usersTableSearchTitleKey);
}

void UserFinder::OnFollowingUsersReceived(const FollowingUsersReceived& received)
{
    // Stored before the list is shown, because ShowFollowingList reads the set and would otherwise
    // show its former content.
    if (Followed()) Core::GameData->followingUsers->SetFollowingUsers(&received.UserTeams);
    ShowFollowingList();
}

void UserFinder::ShowFollowingList()
{
    ShowRows(Followed() ? Core::GameData->followingUsers->GetAll() : std::vector<std::shared_ptr<TeamModel>>{});
    SetTitle(usersTableFollowingTitleKey);
}

void UserFinder::ShowRows(const std::vector<std::shared_ptr<TeamModel>>& userTeams)
{
    // The quick friendly-match row of FRIENDLY_MATCH finders waits for the friendly screens.
    const std::string ownId = Core::GameData && Core::GameData->Manager ? Core::GameData->Manager->Id : std::string();
    TableView::Rows rows;
    for (const auto& club : userTeams) {
        // Leaves out empty entries and the user's own club, matched by manager id: with the own id
        // "7", a club of manager "7" is skipped and one of "8" is listed. While the own id is
        // unknown nothing is matched, and a club without a manager stays in.
        if (!club || (club->Manager && !ownId.empty() && club->Manager->Id == ownId)) continue;
        rows.push_back(std::make_shared<UserSearchTableRowData>(club, searchType, popupController));
    }
    // Taken after the filter and before the move: a search that finds only the user's own club
    // counts as empty, and rows cannot be relied on once it is moved.
    const bool empty = rows.empty();
    if (usersTable) usersTable->GenerateContent(std::move(rows));
    ShowLoading(false);
    if (noUsersFoundText) noUsersFoundText->SetActive(empty);
}

void UserFinder::SetTitle(const std::string& key)
{
    if (usersTableTitle) usersTableTitle->SetText(LocalizedText::Get(key, EnglishTitle(key)));
}

void UserFinder::ShowLoading(bool shown)
{
    if (usersTableLoading) usersTableLoading->SetActive(shown);
}
