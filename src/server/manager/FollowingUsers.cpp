/*
 * Keeps the followed teams in a map keyed by their manager's id, so each manager appears once and
 * lookups need no team object. The team overloads first get that id through ManagerOf; a null team
 * or one without a manager is ignored when adding or removing, and counts as not followed.
 */
#include "server/manager/FollowingUsers.h"

#include "squad/models/ManagerModel.h"
#include "squad/models/TeamModel.h"

namespace {

const ManagerModel* ManagerOf(const FollowingUsers::TeamRef& userTeam)
{
    return userTeam ? userTeam->Manager.get() : nullptr;
}

} // namespace

void FollowingUsers::SetFollowingUsers(const std::vector<TeamRef>* userTeams)
{
    // Replaces the whole list, so a null pointer leaves it empty.
    followings.clear();
    if (!userTeams) {
        return;
    }
    for (const TeamRef& userTeam : *userTeams) {
        AddFollowingUser(userTeam);
    }
}

void FollowingUsers::AddFollowingUser(const TeamRef& userTeam)
{
    if (const ManagerModel* manager = ManagerOf(userTeam)) {
        // Following the same manager again keeps the team stored first; it does not refresh it.
        followings.try_emplace(manager->Id, userTeam);
    }
}

void FollowingUsers::RemoveFollowingUser(const TeamRef& userTeam)
{
    if (const ManagerModel* manager = ManagerOf(userTeam)) {
        RemoveFollowingUser(manager->Id);
    }
}

void FollowingUsers::RemoveFollowingUser(const std::string& managerId)
{
    followings.erase(managerId);
}

bool FollowingUsers::IsAFollowingUser(const TeamRef& userTeam) const
{
    const ManagerModel* manager = ManagerOf(userTeam);
    return manager && IsAFollowingUser(manager->Id);
}

bool FollowingUsers::IsAFollowingUser(const std::string& managerId) const
{
    return followings.contains(managerId);
}

// Returns a separate vector, so the caller may add or remove followings while looping over it.
std::vector<FollowingUsers::TeamRef> FollowingUsers::GetAll() const
{
    std::vector<TeamRef> all;
    all.reserve(followings.size());
    for (const auto& [id, userTeam] : followings) {
        all.push_back(userTeam);
    }
    return all;
}
