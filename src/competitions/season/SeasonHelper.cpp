/*
 * Decides from the game data and the preferences which season notices are due, and works out how
 * the own club stands in the cup. The small helpers at the top turn missing data into null or
 * false. CupStatusForCurrentTeam asks CheckIsCupWinner first and then weighs the two legs of the
 * club's round. UpdatePreferencesIfNewSeasonStarted clears the flags that silence the notices, so
 * it has to run before the Should methods for a new season's notices to come through.
 */
#include "competitions/season/SeasonHelper.h"

#include "competitions/calendar/CalendarModel.h"
#include "competitions/competitions/CupRoundToString.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/settings/ConfigValueParser.h"
#include "core/settings/Preferences.h"
#include "squad/models/TeamModel.h"

#include <cmath>
#include <vector>

namespace {

using PrefKey = Preferences::PrefKey;

bool Flag(PrefKey key)
{
    // Missing preferences read as false, so a flag for a notice already shown then counts as
    // unset.
    return Core::preferences && Core::preferences->GetBool(key);
}

std::shared_ptr<TeamModel> OwnTeam()
{
    return Core::GameDataView() ? Core::GameDataView()->GetTeam() : nullptr;
}

// The own club's calendar list, when it has one with matches.
std::shared_ptr<CalendarModel::MatchList> OwnMatches()
{
    const auto team = OwnTeam();
    if (!team) {
        return nullptr;
    }
    auto matches = team->Calendar().Matches;
    return matches && !matches->empty() ? matches : nullptr;
}

bool IsOwn(const TeamInMatchModel& side, const TeamModel& own)
{
    // Ids are compared, not pointers, because TeamInMatchModel::Read creates a separate TeamModel
    // for each side.
    return side.Info && side.Info->Id == own.Id;
}

} // namespace

void SeasonHelper::UpdatePreferencesIfNewSeasonStarted()
{
    if (!Core::GameDataView() || !Core::GameDataView()->GetSeasonStatus() || !Core::preferences) {
        return;
    }
    Preferences& preferences = *Core::preferences;
    const DateTime seasonEnd = Core::GameDataView()->GetSeasonStatus()->CurrentSeasonEndDate;
    // Strictly later: the same season seen again leaves both flags as they are, so a notice
    // already marked stays quiet.
    if (seasonEnd > preferences.GetDateTime(PrefKey::CURRENT_SEASON_END_DATE)) {
        preferences.SetDateTime(PrefKey::CURRENT_SEASON_END_DATE, seasonEnd);
        preferences.SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, false);
        preferences.SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, false);
    }
}

bool SeasonHelper::ShouldNotifyLevelUp() const
{
    return Flag(PrefKey::SHOULD_NOTIFY_LEVEL_UP);
}

bool SeasonHelper::ShouldNotifyLeagueEnded() const
{
    const auto status = Core::GameDataView() ? Core::GameDataView()->GetSeasonStatus() : nullptr;
    // No status means no notice; a state number outside the enum counts as no longer live.
    return status && status->State != SeasonStatusModel::Status::SEASON_LIVE
        && !Flag(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED);
}

bool SeasonHelper::ShouldNotifyCupEnded() const
{
    return CupStatusForCurrentTeam() != TeamCupStatus::CURRENTLY_IN && !Flag(PrefKey::SEASON_CUP_ENDED_NOTIFIED);
}

std::optional<int> SeasonHelper::CupRound()
{
    const auto team = OwnTeam();
    if (!team || !team->SeasonStats) {
        return std::nullopt;
    }
    const auto round = ConfigValueParser::ParseFloat(team->SeasonStats->LeagueCupPosition);
    // Only a whole number is a round: 3.0 gives 3, 2.5 gives none.
    if (!round || std::floor(*round) != *round) {
        return std::nullopt;
    }
    return static_cast<int>(*round);
}

bool SeasonHelper::CheckIsCupWinner() const
{
    const auto team = OwnTeam();
    const auto matches = OwnMatches();
    if (!team || !team->SeasonStats || !matches || CupRound() != CupRoundToString::GetMaximumPossibleRound()) {
        return false;
    }
    // Walks from the back, so the last cup match in the list decides and the list's order matters.
    for (auto it = matches->rbegin(); it != matches->rend(); ++it) {
        const auto& match = *it;
        if (!match || match->CompetitionType != CompetitionType::CUP) {
            continue;
        }
        // A 1-1 with penalties 4-3 becomes 5 against 4, a home win.
        const int home = match->LocalTeam.Score + match->LocalTeam.Penalties;
        const int away = match->AwayTeam.Score + match->AwayTeam.Penalties;
        if (home == away) {
            return false;
        }
        return IsOwn(home > away ? match->LocalTeam : match->AwayTeam, *team);
    }
    return false;
}

SeasonHelper::TeamCupStatus SeasonHelper::CupStatusForCurrentTeam() const
{
    // Asked first because the steps below have no result for a winner.
    if (CheckIsCupWinner()) {
        return TeamCupStatus::WINNER;
    }
    const auto team = OwnTeam();
    const auto matches = OwnMatches();
    const auto round = CupRound();
    if (!team || !matches || !round) {
        // Unknown counts as still in, which keeps ShouldNotifyCupEnded from announcing an exit
        // without data.
        return TeamCupStatus::CURRENTLY_IN;
    }
    // The tie of the club's round, second leg first.
    std::vector<std::shared_ptr<MatchModel>> tie;
    for (auto it = matches->rbegin(); it != matches->rend() && tie.size() < 2; ++it) {
        if (*it && (*it)->CompetitionType == CompetitionType::CUP && (*it)->CompetitionRound == *round) {
            tie.push_back(*it);
        }
    }
    if (tie.size() == 2) {
        const MatchModel& second = *tie[0];
        const MatchModel& first = *tie[1];
        // A is at home in the first leg, B in the second; away goals count twice.
        const int a = first.LocalTeam.Score + 2 * second.AwayTeam.Score + second.AwayTeam.Penalties;
        // First leg 2-1 to A, second leg 1-0 to B, no penalties: a is 2 + 2 x 0 = 2 and b is 1 + 2
        // x 1 = 3, so B goes through. Only the second leg's penalties are added.
        const int b = second.LocalTeam.Score + 2 * first.AwayTeam.Score + second.LocalTeam.Penalties;
        if (a == b) {
            return TeamCupStatus::CURRENTLY_IN;
        }
        const TeamInMatchModel& through = a > b ? first.LocalTeam : second.LocalTeam;
        return IsOwn(through, *team) ? TeamCupStatus::CURRENTLY_IN : TeamCupStatus::ELIMINATED;
    }
    // The last round can be a single match. CheckIsCupWinner has already ruled out a win, so once
    // that match is finished the club is out.
    if (tie.size() == 1 && *round == CupRoundToString::GetMaximumPossibleRound() && tie[0]->Finished) {
        return TeamCupStatus::ELIMINATED;
    }
    return TeamCupStatus::CURRENTLY_IN;
}
