#pragma once

#include "competitions/matches/MatchIncomes.h"
#include "competitions/matches/MatchPlayerRatingModel.h"
#include "competitions/matches/MatchStats.h"

#include <memory>
#include <optional>
#include <vector>

class TeamModel;

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// One side of a match: the club, its goals, statistics, marks and earnings.
class TeamInMatchModel {
public:
    std::shared_ptr<TeamModel> Info;
    int Score = 0;
    int Penalties = 0;
    std::optional<MatchStats> TeamNamedStats;
    std::optional<std::vector<MatchPlayerRatingModel>> PlayerRatings;
    std::optional<MatchIncomes> Incomes;

    static void Read(platform::json::Reader& in, TeamInMatchModel& model);
    static void Write(platform::json::Writer& out, const TeamInMatchModel& model);
};
