/*
 * Carries a club's statistics to and from JSON through one shared list of keys. Read and Write
 * each wrap their stream in a small function and let Members call it for each field, so the two
 * directions cannot drift apart.
 */
#include "squad/models/TeamStatsModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

namespace {

// Model is deduced as const when writing and as plain when reading, which lets one list serve
// both. A new statistic needs its line only here.
template <class Io, class Model>
void Members(Io& io, Model& model)
{
    io("points", model.Points);
    io("total_wins", model.TotalWins);
    io("total_draws", model.TotalDraws);
    io("total_losses", model.TotalLosses);
    io("goals_scored", model.GoalsScored);
    io("goals_against", model.GoalsAgainst);
    io("average_attendance", model.AverageAttendance);
    io("longest_winning_streak", model.LongestWinningStreak);
    io("longest_unbeaten_streak", model.LongestUnbeatenStreak);
    io("biggest_win", model.BiggestWin);
    io("most_appearances", model.MostAppearances);
    io("most_goals", model.MostGoals);
    io("most_assists", model.MostAssists);
    io("most_goals_in_a_match", model.MostGoalsInAMatch);
    io("league_position", model.LeaguePosition);
    io("league_cup_position", model.LeagueCupPosition);
    io("division_cup_position", model.DivisionCupPosition);
    io("total_leagues_won", model.TotalLeaguesWon);
    io("total_league_cups_won", model.TotalLeagueCupsWon);
    io("total_division_cups_won", model.TotalDivisionCupsWon);
}

} // namespace

void TeamStatsModel::Read(platform::json::Reader& in, TeamStatsModel& model)
{
    // A named variable because Members takes io by non-const reference, which a temporary lambda
    // cannot bind to.
    auto read = [&in](std::string_view key, auto& member) { in.Read(key, member); };
    Members(read, model);
}

void TeamStatsModel::Write(platform::json::Writer& out, const TeamStatsModel& model)
{
    auto write = [&out](std::string_view key, const auto& member) {
        // decay_t strips the const and the reference from the parameter's type; without it the
        // comparison would never be true and strings would take the other branch.
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::string>) {
            out.Write(key, std::string_view(member));
        } else {
            out.Write(key, member);
        }
    };
    Members(write, model);
}
