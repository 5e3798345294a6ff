/*
 * Declares a tour's round, its progress status and a comparer for ordering rounds. A round owns
 * its rewards and status and shares its bot club.
 */
#pragma once

#include "competitions/friendlytours/FriendlyTourRewardModel.h"
#include "core/time/DateTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TeamModel;

class FriendlyTourRoundStatusModel {
public:
    enum class RoundStatus : int { BLOCKED = 0, PLAYABLE = 1, TO_CLAIM = 2, CLAIMED = 3 };

    std::string Id;
    // A status starts as BLOCKED, so a round is not playable until the answer says so.
    RoundStatus Status = RoundStatus::BLOCKED;

    static void Read(platform::json::Reader& in, FriendlyTourRoundStatusModel& model);
};

// One stage of a tour: a bot club to play, placed on the tour map.
class FriendlyTourRoundModel {
public:
    std::string Id;
    float x = 0;
    float y = 0;
    int Order = 0;
    std::optional<DateTime> OpenDate;
    // Null when no team was read.
    std::shared_ptr<TeamModel> BotTeam;
    std::vector<FriendlyTourRewardModel> Rewards;
    // Empty when no status came, which differs from BLOCKED.
    std::optional<FriendlyTourRoundStatusModel> RoundStatus;

    static void Read(platform::json::Reader& in, FriendlyTourRoundModel& model);
};

struct FriendlyTourRoundComparer {
    // Three-way by Order.
    static int Compare(const FriendlyTourRoundModel& x, const FriendlyTourRoundModel& y);
};
