/*
 * Reads the season's state and its three dates from JSON.
 */
#include "competitions/season/SeasonStatusModel.h"

#include "platform/json/Reader.h"

void SeasonStatusModel::Read(platform::json::Reader& in, SeasonStatusModel& model)
{
    // Read as a plain int first and cast afterwards; State changes only on READ.
    int state = static_cast<int>(model.State);
    if (in.Read("state", state) == platform::json::FieldState::READ) {
        model.State = static_cast<Status>(state);
    }
    in.Read("next_season_start_date", model.NextSeasonStartDate);
    in.Read("current_season_end_date", model.CurrentSeasonEndDate);
    in.Read("season_restart_date", model.SeasonRestartDate);
}
