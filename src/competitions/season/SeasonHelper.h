#pragma once

#include <optional>

// Season bookkeeping kept in the preferences across launches, and the own club's cup status for
// the start-up notices.
class SeasonHelper {
public:
    enum class TeamCupStatus : int { CURRENTLY_IN = 0, ELIMINATED = 1, WINNER = 2 };

    // A season that ends later than the one last stored is a new season: its end date is stored and
    // the two season-ended notices may show again.
    void UpdatePreferencesIfNewSeasonStarted();

    bool ShouldNotifyLevelUp() const;
    // Once the season is no longer live, until the notice has been shown.
    bool ShouldNotifyLeagueEnded() const;
    // Once the club is out of the cup or has won it, until the notice has been shown.
    bool ShouldNotifyCupEnded() const;

    TeamCupStatus CupStatusForCurrentTeam() const;
    // The own club won the final (penalties counted; a level final is no win).
    bool CheckIsCupWinner() const;

private:
    // The club's cup round from its season statistics; none when absent or not a number.
    static std::optional<int> CupRound();
};
