/*
 * Reads and writes one player's mark, with the position sent as its number and named through
 * PlayerModel's table.
 */
#include "competitions/matches/MatchPlayerRatingModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void MatchPlayerRatingModel::Read(platform::json::Reader& in, MatchPlayerRatingModel& model)
{
    in.Read("Best", model.Best);
    in.Read("position", model.CurrentPositionInField, PlayerModel::PlayerPositionNames());
    in.Read("name", model.Name);
    in.Read("score", model.Score);
}

void MatchPlayerRatingModel::Write(platform::json::Writer& out, const MatchPlayerRatingModel& model)
{
    // Best is read but not written, so a mark written and then read into a new object comes back
    // with Best false.
    out.Write(
        "position", model.CurrentPositionInField, PlayerModel::PlayerPositionNames(), platform::json::EnumForm::NUMBER);
    out.Write("name", model.Name);
    out.Write("score", model.Score);
}
