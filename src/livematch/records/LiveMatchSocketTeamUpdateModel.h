#pragma once

#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <optional>
#include <string>
#include <vector>

// The state of one side at a chunk's minute.
class LiveMatchSocketTeamUpdateModel {
public:
    struct PlayerUpdateModel {
        std::string PlayerId;
        float Condition = 0;
        int Moral = 0;
        // The client writes -1 for a player injured during the match.
        int PendingInjuryDays = 0;
        int YellowCards = 0;
        int RedCards = 0;
        int Captain = 0;
        int PenaltyShooter = 0;
        int FreeKickShooter = 0;
        int FreeKickCorner = 0;
        float XCoordinateInField = 0;
        float YCoordinateInField = 0;
        PlayerModel::PlayerPosition CurrentPositionInField{};
    };

    // BoostType is the number of the team training boost (attack 0, defense 1, possession 2,
    // condition 3).
    struct TrainingBoostUpdate {
        int BoostType = 0;
        float BoostedValue = 0;
        // Both inclusive.
        int BoostStartingMinute = 0;
        int BoostEndingMinute = 0;
    };

    struct PlayerSubstitution {
        std::string playerInId;
        std::string playerOutId;
    };

    struct Tactics {
        TeamModel::TacticalIntensity Intensity{};
        TeamModel::TacticalStyleOfPlay StyleOfPlay{};
        TeamModel::TacticalPressure Pressure{};
        TeamModel::TacticalTackling Tackling{};
        TeamModel::TacticalShooting Shooting{};
        TeamModel::TacticalPlayOffsideTrap PlayOffsideTrap{};
    };

    std::string TeamId;
    std::vector<PlayerUpdateModel> PlayersUpdated;
    std::optional<TrainingBoostUpdate> BoostUpdate;
    std::vector<PlayerSubstitution> Substitutions;
    Tactics TeamTactics;

    static void Read(platform::json::Reader& in, LiveMatchSocketTeamUpdateModel& model);
};
