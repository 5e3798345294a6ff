#pragma once

#include "platform/engine/Ref.h"
#include "ui/tables/TableRowData.h"

#include <memory>

class TeamModel;
class UserDisplayingPopupController;

// What a user row shows and does, per finder.
enum class UserSearchType : int { DEFAULT = 0, FRIENDLY_MATCH = 1, MANAGER_INFO = 2 };

// One other manager's club as a list row.
class UserSearchTableRowData : public TableRowData {
public:
    static constexpr float HEIGHT = 240.0f;

    UserSearchTableRowData(std::shared_ptr<TeamModel> userTeam, UserSearchType searchType,
        platform::engine::Ref<UserDisplayingPopupController> popupController);

    std::shared_ptr<TeamModel> UserTeam;
    UserSearchType SearchType = UserSearchType::DEFAULT;
    platform::engine::Ref<UserDisplayingPopupController> popupController;

    float GetHeight() const override { return HEIGHT; }
};
