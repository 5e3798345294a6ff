#pragma once

#include "core/time/DateTime.h"

namespace platform::json {
class Reader;
}

// The season as the server last told it; the client steps State itself at the three dates.
class SeasonStatusModel {
public:
    enum class Status : int {
        SEASON_LIVE = 0,
        SEASON_FINISHED = 1,
        SEASON_RESTARTING = 2,
    };

    Status State = Status::SEASON_LIVE;
    DateTime NextSeasonStartDate{};
    DateTime CurrentSeasonEndDate{};
    DateTime SeasonRestartDate{};

    // "state" travels as its number; a number outside the members is kept as it is.
    static void Read(platform::json::Reader& in, SeasonStatusModel& model);
};
