#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowView.h"

#include <memory>
#include <string>

namespace platform::engine {
class GameObject;
}
namespace platform::gui {
class Button;
class Image;
class Label;
} // namespace platform::gui

class TeamModel;
class UserFollowInteractor;
class UserSearchTableRowData;

// Draws one other manager with the club, and follows or unfollows that manager at once: the
// followed set changes before the server answers and stays changed if the request fails.
class UserSearchTableRowView : public TableRowView {
public:
    UserSearchTableRowView();
    ~UserSearchTableRowView() override;

    platform::engine::Ref<platform::gui::Label> managerName;
    platform::engine::Ref<platform::gui::Label> managerId;
    std::string managerIdFormat = "user_search_manager_id";
    // The picture's address is handed to the loader on the same object.
    platform::engine::Ref<platform::gui::Image> managerPicture;
    std::string managerPictureUrl;
    std::string noManagerNameFormat = "user_search_no_manager_name";
    // The club's name and quality; hidden for MANAGER_INFO.
    platform::engine::Ref<platform::engine::GameObject> clubPart;
    platform::engine::Ref<platform::gui::Label> teamName;
    platform::engine::Ref<platform::gui::Label> teamQuallityText;
    platform::engine::Ref<platform::gui::Button> rowButton;
    platform::engine::Ref<platform::gui::Button> followButton;
    platform::engine::Ref<platform::gui::Button> unfollowButton;

    void UpdateUI(int cellIndex) override;
    void OnClick();
    void OnFollowButton();
    void OnUnfollowButton();

protected:
    void Awake() override;

private:
    void FindParts();
    std::shared_ptr<UserSearchTableRowData> Row() const;

    std::unique_ptr<UserFollowInteractor> userFollowInteractor;
};
