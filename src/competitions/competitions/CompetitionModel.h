#pragma once

#include "competitions/competitions/CompetitionType.h"
#include "competitions/competitions/SeasonModel.h"
#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MatchModel;
class PlayerModel;
class TeamModel;

// A league, cup, division cup, friendly or friendly tour, with its calendar, table and best players.
class CompetitionModel {
public:
    using CompetitionType = ::CompetitionType;

    virtual ~CompetitionModel() = default;

    std::string Id;
    CompetitionType Type = CompetitionType::FRIENDLY;
    std::string Name;
    std::string Description;
    std::vector<std::shared_ptr<MatchModel>> Calendar;
    std::vector<std::shared_ptr<TeamModel>> Standings;
    std::vector<std::shared_ptr<PlayerModel>> BestScorers;
    std::vector<std::shared_ptr<PlayerModel>> BestAssistants;
    std::vector<std::shared_ptr<PlayerModel>> BestGoalkeepers;
    std::vector<std::shared_ptr<PlayerModel>> BestRatedPlayers;
    bool enabledStatus = false;
    std::optional<SeasonModel> Season;
    // Stamped by the client on receipt, local clock; never sent.
    DateTime DataRetrievedTime{};

    // One entry per calendar match of the round, in calendar order; a match without an id stands
    // as an empty entry, the cup bracket's placeholder.
    std::vector<std::shared_ptr<MatchModel>> GetMatchesForRound(int roundNumber) const;

    static void Read(platform::json::Reader& in, CompetitionModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<CompetitionModel>& model);
    // DataRetrievedTime is the client's own and is not written.
    static void Write(platform::json::Writer& out, const CompetitionModel& model);
    static void WriteShared(platform::json::Writer& out, const std::shared_ptr<CompetitionModel>& model);
};
