/*
 * Moves one side of a match between JSON and memory, leaving the nested club under "info" to
 * TeamModel's own Read and Write.
 */
#include "squad/models/TeamInMatchModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/TeamModel.h"

void TeamInMatchModel::Read(platform::json::Reader& in, TeamInMatchModel& model)
{
    // Read into a spare object first, so an "info" that was not read leaves model.Info as it was.
    auto info = std::make_shared<TeamModel>();
    if (in.ReadObject("info", *info, &TeamModel::Read) == platform::json::FieldState::READ) {
        model.Info = std::move(info);
    }
    in.Read("score", model.Score);
    in.Read("penalties", model.Penalties);
}

void TeamInMatchModel::Write(platform::json::Writer& out, const TeamInMatchModel& model)
{
    if (model.Info) {
        out.WriteObject("info", *model.Info, &TeamModel::Write);
    }
    out.Write("score", model.Score);
    out.Write("penalties", model.Penalties);
}
