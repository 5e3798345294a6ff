#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "server/api/IInteractorCallback.h"
#include "server/manager/UserSearchTableRowData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EventSystems {
namespace DataReceived {
struct FollowingUsersReceived;
struct UserSearchResultReceived;
} // namespace DataReceived
} // namespace EventSystems
namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class InputField;
class Label;
} // namespace platform::gui
namespace platform::text {
class Regex;
}

class TableView;
class TeamModel;
class UserDisplayingPopupController;
class UserFollowInteractor;

// Finds managers by name or id and lists the managers the user follows. The user's own club is
// never listed. The followed set is fetched the first time a finder opens while it is empty.
class UserFinder : public platform::engine::Component, public IInteractorCallback {
public:
    UserFinder();
    ~UserFinder() override;

    UserSearchType searchType = UserSearchType::DEFAULT;
    platform::engine::Ref<UserDisplayingPopupController> popupController;
    platform::engine::Ref<platform::gui::InputField> inputFieldComponent;
    platform::engine::Ref<platform::gui::Button> searchButton;
    platform::engine::Ref<TableView> usersTable;
    // Shown while a list is on its way; stands in for the shared loading widget.
    platform::engine::Ref<platform::engine::GameObject> usersTableLoading;
    platform::engine::Ref<platform::gui::Label> usersTableTitle;
    platform::engine::Ref<platform::engine::GameObject> noUsersFoundText;
    std::string usersTableFollowingTitleKey = "user_search_following_title";
    std::string usersTableSearchTitleKey = "user_search_results_title";

    void OnSearchButton();
    // Keeps `addedChar` when the configured expression matches that one character alone.
    char32_t ValidateInput(const std::string& text, int charIndex, char32_t addedChar) const;

    void OnSuccess() override;
    void OnError(std::optional<ApiError> error) override;

    void OnUserSearchResultReceived(const EventSystems::DataReceived::UserSearchResultReceived& received);
    void OnFollowingUsersReceived(const EventSystems::DataReceived::FollowingUsersReceived& received);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindParts();
    void ShowFixedTexts();
    void ShowFollowingList();
    void ShowRows(const std::vector<std::shared_ptr<TeamModel>>& userTeams);
    void SetTitle(const std::string& key);
    void ShowLoading(bool shown);

    std::unique_ptr<platform::text::Regex> userValidationRegex;
    std::unique_ptr<UserFollowInteractor> userFollowInteractor;
    // The search results, and the followed users while they are being fetched.
    EventSystems::Subscription subscriptions;
};
