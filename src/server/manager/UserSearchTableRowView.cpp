/*
 * Fills a row from its data and turns its buttons into follow, unfollow and row-click calls. Awake
 * finds the parts, creates the interactor and then connects the buttons, while UpdateUI looks the
 * parts up again because it may run first. A follow or unfollow sends the request, changes the
 * followed set in the game data, redraws the row from that set and then tells the popup.
 */
#include "server/manager/UserSearchTableRowView.h"

#include "core/locator/Core.h"
#include "core/text/LocalizedText.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "platform/text/CompositeFormat.h"
#include "server/assets/ImageLoader.h"
#include "server/gamedata/GameData.h"
#include "server/manager/FollowingUsers.h"
#include "server/manager/ManagerModel.h"
#include "server/manager/UserDisplayingPopupController.h"
#include "server/manager/UserFollowInteractor.h"
#include "server/manager/UserSearchTableRowData.h"
#include "server/manager/UserSearchTemplates.h"
#include "squad/models/TeamModel.h"

using platform::gui::Button;
using platform::gui::Image;
using platform::gui::Label;
using platform::gui::ui::Part;

namespace {

// Looks the format up by its key, with the English wording passed along, and puts the value in:
// "ID: {0}" with "42" gives "ID: 42".
std::string Filled(const std::string& formatKey, const char* english, const std::string& value)
{
    const std::string format = LocalizedText::Get(formatKey, english);
    return platform::text::CompositeFormat::Format(platform::device::DeviceCulture::Current(), format, value);
}

// Switches the part's whole object, so a hidden button takes its caption with it. A part that was
// not found is skipped.
void Show(const auto& part, bool shown)
{
    if (part) part->GetGameObject().SetActive(shown);
}

// The set stays owned by the game data and is null without it, so callers ask again each time and
// do not keep the pointer.
FollowingUsers* Followed()
{
    return Core::GameData ? Core::GameData->followingUsers.get() : nullptr;
}

} // namespace

UserSearchTableRowView::UserSearchTableRowView() = default;
UserSearchTableRowView::~UserSearchTableRowView() = default;

void UserSearchTableRowView::Awake()
{
    FindParts();
    // Created before the listeners are added, because the follow handlers use it without a null
    // check.
    userFollowInteractor = std::make_unique<UserFollowInteractor>();
    // Its answers are only traced: nobody waits for them.
    userFollowInteractor->StartInteracting();
    if (rowButton) rowButton->onClick.AddListener(this, [this] { OnClick(); });
    if (followButton) followButton->onClick.AddListener(this, [this] { OnFollowButton(); });
    if (unfollowButton) unfollowButton->onClick.AddListener(this, [this] { OnUnfollowButton(); });
}

// Fills only the parts that are still empty, so a part assigned beforehand is kept and a second
// call changes nothing already found.
void UserSearchTableRowView::FindParts()
{
    auto& self = GetGameObject();
    if (!managerName) managerName = Part<Label>(self, UserSearchTemplates::MANAGER_NAME);
    if (!managerId) managerId = Part<Label>(self, UserSearchTemplates::MANAGER_ID);
    if (!managerPicture) managerPicture = Part<Image>(self, UserSearchTemplates::MANAGER_PICTURE);
    if (!clubPart) clubPart = self.Find(UserSearchTemplates::CLUB);
    if (!teamName) teamName = Part<Label>(self, UserSearchTemplates::TEAM_NAME);
    if (!teamQuallityText) teamQuallityText = Part<Label>(self, UserSearchTemplates::TEAM_QUALITY);
    // The row's button sits on the row object itself, not on a child like the other two.
    if (!rowButton) rowButton = GetComponent<Button>();
    if (!followButton) followButton = Part<Button>(self, UserSearchTemplates::FOLLOW);
    if (!unfollowButton) unfollowButton = Part<Button>(self, UserSearchTemplates::UNFOLLOW);
}

// Gives null for no data, data of another row type or a row without a club. Callers that get a row
// may therefore use UserTeam unchecked, but its Manager can still be null. The returned pointer
// also keeps the row alive while a handler runs.
std::shared_ptr<UserSearchTableRowData> UserSearchTableRowView::Row() const
{
    auto row = std::dynamic_pointer_cast<UserSearchTableRowData>(rowData);
    return row && row->UserTeam ? row : nullptr;
}

// The cell index is not used, which is why the button handlers can redraw with 0.
void UserSearchTableRowView::UpdateUI(int)
{
    const auto row = Row();
    if (!row) {
        return;
    }
    // A row drawn while its list is hidden comes before this view's Awake.
    FindParts();
    const TeamModel& club = *row->UserTeam;
    const ManagerModel* manager = club.Manager.get();
    const bool showsClub = row->SearchType != UserSearchType::MANAGER_INFO;

    // A missing manager and an empty user name are treated alike: the club's name, put through its
    // own format, stands in.
    std::string name = manager ? manager->Username : std::string();
    if (name.empty()) name = Filled(noManagerNameFormat, "{0}", club.Name);
    if (managerName) managerName->SetText(name);
    // Handed over even when empty, so a view that is given another row does not keep the address
    // of the earlier manager's picture.
    managerPictureUrl = manager ? manager->Image : std::string();
    if (auto loader = Part<ImageLoader>(GetGameObject(), UserSearchTemplates::MANAGER_PICTURE))
        loader->SetUrl(managerPictureUrl);
    if (managerId) managerId->SetText(manager ? Filled(managerIdFormat, "ID: {0}", manager->Id) : std::string());
    Show(managerId, manager && showsClub);

    if (clubPart) clubPart->SetActive(showsClub);
    if (showsClub) {
        if (teamName) teamName->SetText(club.Name);
        if (teamQuallityText) {
            // The percent sign is plain text after the number: a rating of 71.5 shows as "71.50%",
            // or "71,50%" where the culture uses a decimal comma.
            teamQuallityText->SetText(platform::text::CompositeFormat::Format(
                platform::device::DeviceCulture::Current(), "{0:0.00}%", static_cast<double>(club.GeneralRating)));
        }
    }

    // A friendly-match row, or one without a manager, shows neither button. Otherwise exactly one
    // is shown: for a followed manager canFollow and followed are both true, so Follow hides and
    // Unfollow appears. Testing canFollow first also guards the read of manager->Id, and without a
    // followed set the manager counts as not followed.
    const bool canFollow = manager && row->SearchType != UserSearchType::FRIENDLY_MATCH;
    const bool followed = canFollow && Followed() && Followed()->IsAFollowingUser(manager->Id);
    if (auto label
        = followButton ? Part<Label>(followButton->GetGameObject(), UserSearchTemplates::BUTTON_TEXT) : nullptr) {
        label->SetText(LocalizedText::Get("user_search_follow", "Follow"));
    }
    if (auto label
        = unfollowButton ? Part<Label>(unfollowButton->GetGameObject(), UserSearchTemplates::BUTTON_TEXT) : nullptr) {
        label->SetText(LocalizedText::Get("user_search_unfollow", "Unfollow"));
    }
    Show(followButton, canFollow && !followed);
    Show(unfollowButton, canFollow && followed);
    // A MANAGER_INFO row does not react to a click on the row, but its follow and unfollow buttons
    // are left as they are.
    if (rowButton) rowButton->SetInteractable(showsClub);
}

void UserSearchTableRowView::OnClick()
{
    const auto row = Row();
    if (row && row->popupController) row->popupController->OnUserRowClick(row->UserTeam);
}

// The followed set must change before UpdateUI, which reads it to choose the button. The popup is
// told last, when the row already shows the new state.
void UserSearchTableRowView::OnFollowButton()
{
    const auto row = Row();
    if (!row || !row->UserTeam->Manager) {
        return;
    }
    userFollowInteractor->FollowUser(row->UserTeam->Manager->Id);
    if (FollowingUsers* followed = Followed()) followed->AddFollowingUser(row->UserTeam);
    UpdateUI(0);
    if (row->popupController) row->popupController->OnFollowUser(row->UserTeam);
}

// Mirrors OnFollowButton, but the set is given the manager's id where following gives it the whole
// club.
void UserSearchTableRowView::OnUnfollowButton()
{
    const auto row = Row();
    if (!row || !row->UserTeam->Manager) {
        return;
    }
    userFollowInteractor->UnfollowUser(row->UserTeam->Manager->Id);
    if (FollowingUsers* followed = Followed()) followed->RemoveFollowingUser(row->UserTeam->Manager->Id);
    UpdateUI(0);
    if (row->popupController) row->popupController->OnUnfollowUser(row->UserTeam);
}
