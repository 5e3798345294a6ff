#pragma once

#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"
#include "livematch/records/MatchSocketMinuteStatusModel.h"

#include <optional>
#include <vector>

// One chunk of the live stream, also the form of a tutorial chunk file. Its team updates hold
// from CurrentMatchMinute on.
class LiveMatchSocketSynchModel {
public:
    int CurrentMatchMinute = 0;
    std::vector<MatchSocketMinuteStatusModel> Events;
    std::optional<LiveMatchSocketTeamUpdateModel> TeamHomeUpdate;
    std::optional<LiveMatchSocketTeamUpdateModel> TeamAwayUpdate;

    static void Read(platform::json::Reader& in, LiveMatchSocketSynchModel& model);
};
