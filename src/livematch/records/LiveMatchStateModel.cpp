/*
 * Fills the live state from the "state" field, matching its text against a table of three names
 * built once.
 */
#include "livematch/records/LiveMatchStateModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

void LiveMatchStateModel::Read(platform::json::Reader& in, LiveMatchStateModel& model)
{
    static const platform::json::EnumNames<LiveMatchState> names{{LiveMatchState::NO_LIVE, "NO_LIVE"},
        {LiveMatchState::ABOUT_TO_START, "ABOUT_TO_START"}, {LiveMatchState::LIVE, "LIVE"}};
    in.Read("state", model.State, names);
}
