#pragma once

#include "core/api/BaseInteractor.h"

#include <string>

class TeamModel;

// The club requests: the update of the user's club, another club's detail and the next
// opponent's detail; TeamDataReceiver applies the answers.
class TeamInteractor : public BaseInteractor {
public:
    enum class RequestId : int { UPDATE_TEAM = 0, GET_TEAM_BY_ID = 1, CACHE_NEXT_OPPONENT_TEAM = 2 };
    using Caller = CallbackRef<IInteractorCallback>;

    TeamInteractor();

    // Sends GameData's club as it stands: callers change it first.
    void UpdateTeam(Caller caller);
    void FetchTeamById(const std::string& teamID, Caller caller);
    // Sends nothing, and never calls back, while the tutorial runs.
    void FetchNextOpponentTeam(const std::string& teamID, Caller caller);

    static std::string BuildUpdateTeamBody(const TeamModel& team);

    const std::string UPDATE_TEAM;
    const std::string GET_TEAM_BY_ID;
};
