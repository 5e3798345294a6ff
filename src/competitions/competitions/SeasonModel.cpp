/*
 * Maps a season to and from JSON under the same four keys in both directions, so a key changed in
 * Read must change in Write too.
 */
#include "competitions/competitions/SeasonModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

void SeasonModel::Read(platform::json::Reader& in, SeasonModel& model)
{
    in.Read("id", model.Id);
    in.Read("start_date", model.StartDate);
    in.Read("end_date", model.EndDate);
    in.Read("expire_date", model.ExpireDate);
}

void SeasonModel::Write(platform::json::Writer& out, const SeasonModel& model)
{
    out.Write("id", model.Id);
    out.Write("start_date", model.StartDate);
    out.Write("end_date", model.EndDate);
    out.Write("expire_date", model.ExpireDate);
}
