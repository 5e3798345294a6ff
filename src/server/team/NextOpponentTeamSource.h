#pragma once

#include "core/locator/INextOpponentSource.h"

// The line-up overlay's view of the next opponent: the store's cached club, the user's calendar
// and the club-detail request whose answer fills the cache.
class NextOpponentTeamSource : public INextOpponentSource {
public:
    std::shared_ptr<TeamModel> GetNextOpponentTeam() const override;
    void ClearNextOpponentTeam() override;
    bool UserTeamHasCalendar() const override;
    std::optional<MatchSides> GetNextMatchToBePlayed() const override;
    void FetchNextOpponentTeam(const std::string& teamId) override;
    void SetTutorialNextOponentTeam(const std::string& teamJson) override;
};
