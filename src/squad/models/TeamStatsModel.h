/*
 * Plain storage for a club's results and records, with one JSON key for each field and no rules
 * between the fields.
 */
#pragma once

#include <string>

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// A club's statistics over one season or over all of them.
class TeamStatsModel {
public:
    // Zeros and empty texts are the starting state, so only the optional around this type in
    // TeamModel tells "no statistics" from "nothing achieved yet".
    int Points = 0;
    int TotalWins = 0;
    int TotalDraws = 0;
    int TotalLosses = 0;
    int GoalsScored = 0;
    int GoalsAgainst = 0;
    int AverageAttendance = 0;
    int LongestWinningStreak = 0;
    int LongestUnbeatenStreak = 0;
    std::string BiggestWin;
    std::string MostAppearances;
    std::string MostGoals;
    std::string MostAssists;
    std::string MostGoalsInAMatch;
    int LeaguePosition = 0;
    // Text, unlike the numeric league position above, so the cup positions cannot be compared as
    // numbers.
    std::string LeagueCupPosition;
    std::string DivisionCupPosition;
    int TotalLeaguesWon = 0;
    int TotalLeagueCupsWon = 0;
    int TotalDivisionCupsWon = 0;

    static void Read(platform::json::Reader& in, TeamStatsModel& model);
    static void Write(platform::json::Writer& out, const TeamStatsModel& model);
};
