/*
 * Reads a chunk by handing its minutes and both team updates to their own readers.
 */
#include "livematch/records/LiveMatchSocketSynchModel.h"

#include "platform/json/Reader.h"

void LiveMatchSocketSynchModel::Read(platform::json::Reader& in, LiveMatchSocketSynchModel& model)
{
    in.Read("minute", model.CurrentMatchMinute);
    in.ReadList("events", model.Events, &MatchSocketMinuteStatusModel::Read);
    // Both updates are optional, so code using a chunk has to test each one first.
    in.ReadObject("teamHome", model.TeamHomeUpdate, &LiveMatchSocketTeamUpdateModel::Read);
    in.ReadObject("teamAway", model.TeamAwayUpdate, &LiveMatchSocketTeamUpdateModel::Read);
}
