#pragma once

#include <memory>
#include <string>
#include <vector>

class PlayerModel;
class TeamModel;

// Rules about a player's state in the user's squad. Out-of-field orders: -1 on the pitch, 0 to 7
// for the bench, 8 and up for the players not called, each in display order.
class PlayerStateHelper {
public:
    static constexpr int FIRST_BENCH_ORDER = 0;
    static constexpr int LAST_BENCH_ORDER = 7;
    static constexpr int FIRST_NOT_CALLED_ORDER = 8;
    static constexpr int IN_FIELD_ORDER = -1;

    // Renumbers the squad when one of its orders is wrong; a consistent squad with gaps stays.
    static void CheckAndFixOrderOutOfFields();
    static void FixOrderOutOfFields();

    static void CheckAndFixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad);
    static void FixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad);

    // Where the server says the player comes from; the user's club also needs the player in its squad.
    static bool IsPlayerFromCurrentClub(const PlayerModel& player);
    static bool IsPlayerFromCurrentClub(const PlayerModel& player, const TeamModel* team);
    static bool IsPlayerFromScouting(const PlayerModel& player);
    static bool IsPlayerPromiseOffer(const PlayerModel& player);
    static bool IsDailyPlayerOffer(const PlayerModel& player);
    static bool IsPlayerOnAuction(const PlayerModel& player);
    static bool IsPlayerFromOtherClub(const PlayerModel& player);
    static bool IsPlayerFromNoClub(const PlayerModel& player);
    static bool IsPlayerInList(const PlayerModel& player, const std::vector<std::shared_ptr<PlayerModel>>* list);

    static std::string GetPlayerTeamName(const PlayerModel& player);
    static std::string GetPlayerTeamName(const PlayerModel& player, const TeamModel* team);
    // The mean condition of the squad; 0 for an empty one.
    static float GetTeamConditionPercent();
    static float GetTeamConditionPercent(const std::vector<std::shared_ptr<PlayerModel>>& squad);
};
