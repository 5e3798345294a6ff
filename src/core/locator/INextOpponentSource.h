#pragma once

#include <memory>
#include <optional>
#include <string>

class TeamModel;

// What the line-up's opponent overlay asks of the calendar and the club requests above it: the
// next match's sides, the cached next opponent and the request that fetches it. The composition
// binds it; Core::NextOpponentSource() is the one of the moment.
class INextOpponentSource {
public:
    struct MatchSides {
        std::string localTeamId;
        std::string awayTeamId;
    };

    virtual ~INextOpponentSource() = default;

    virtual std::shared_ptr<TeamModel> GetNextOpponentTeam() const = 0;
    virtual void ClearNextOpponentTeam() = 0;
    virtual bool UserTeamHasCalendar() const = 0;
    // None when the calendar holds no match left to play.
    virtual std::optional<MatchSides> GetNextMatchToBePlayed() const = 0;
    // The answer is cached as the next opponent and announced with NextOpponentTeamCached.
    virtual void FetchNextOpponentTeam(const std::string& teamId) = 0;
    // The tutorial's rival, read as if the server had answered the same request.
    virtual void SetTutorialNextOponentTeam(const std::string& teamJson) = 0;
};
