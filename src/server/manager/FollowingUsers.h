#pragma once

#include <map>
#include <memory>
#include <string>

class TeamModel;

// The clubs of the managers the user follows, by the manager's Id; a club without a manager is
// never held.
class FollowingUsers {
public:
    std::map<std::string, std::shared_ptr<TeamModel>> followings;
};
