#pragma once

#include "platform/engine/Component.h"

#include <memory>

class TeamModel;

// The base of the popups that show other users: the user rows inside them call these back.
class UserDisplayingPopupController : public platform::engine::Component {
public:
    virtual void OnUserRowClick(const std::shared_ptr<TeamModel>& userTeam) = 0;
    virtual void OnFollowUser(const std::shared_ptr<TeamModel>& userTeam) = 0;
    virtual void OnUnfollowUser(const std::shared_ptr<TeamModel>& userTeam) = 0;
};
