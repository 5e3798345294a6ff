#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class TeamModel;

// The clubs of the managers the user follows, by the manager's Id; a club without a manager is
// never held. It changes locally at once on follow and unfollow, whatever the server answers.
class FollowingUsers {
public:
    using TeamRef = std::shared_ptr<TeamModel>;

    std::map<std::string, TeamRef> followings;

    void SetFollowingUsers(const std::vector<TeamRef>* userTeams);
    // Keeps the first club of a manager: a second one of the same Id changes nothing.
    void AddFollowingUser(const TeamRef& userTeam);
    void RemoveFollowingUser(const TeamRef& userTeam);
    void RemoveFollowingUser(const std::string& managerId);
    bool IsAFollowingUser(const TeamRef& userTeam) const;
    bool IsAFollowingUser(const std::string& managerId) const;
    std::vector<TeamRef> GetAll() const;
    int GetFollowingCount() const { return static_cast<int>(followings.size()); }
};
