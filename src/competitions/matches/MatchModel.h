#pragma once

#include "competitions/competitions/CompetitionType.h"
#include "competitions/matches/MatchChronicleModel.h"
#include "competitions/matches/MatchEventModel.h"
#include "competitions/matches/TeamInMatchModel.h"
#include "core/time/DateTime.h"
#include "squad/models/CustomizationColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One fixture. It is one match only together with its CompetitionType: ids repeat across types.
class MatchModel {
public:
    // The pair of side colours the palette works out for a match.
    struct TeamColors {
        CustomizationColor localColor{};
        CustomizationColor awayColor{};
    };

    std::string Id;
    TeamInMatchModel LocalTeam;
    TeamInMatchModel AwayTeam;
    int CompetitionRound = 0;
    ::CompetitionType CompetitionType = ::CompetitionType::FRIENDLY;
    std::string CompetitionId;
    DateTime Schedule{};
    bool Finished = false;
    int Attendance = 0;
    std::optional<MatchChronicleModel> Chronicle;
    std::optional<std::vector<MatchEventModel>> Highlights;
    int StadiumCapacity = 0;
    // Set when the live match manager stored the results of the match it showed; never sent.
    bool FinishedInLiveMatchMode = false;

    std::string ToString() const;

    struct MatchDateComparer {
        static int Compare(const MatchModel& x, const MatchModel& y);
    };
    // By round, then by kick-off: the league calendar's order.
    struct MatchLeagueRoundComparer {
        static int Compare(const MatchModel& x, const MatchModel& y);
    };

    static void Read(platform::json::Reader& in, MatchModel& model);
    static void ReadShared(platform::json::Reader& in, std::shared_ptr<MatchModel>& model);
    static void Write(platform::json::Writer& out, const MatchModel& model);
    static void WriteShared(platform::json::Writer& out, const std::shared_ptr<MatchModel>& model);
};
