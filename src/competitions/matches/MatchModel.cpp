/*
 * Converts a fixture to and from JSON, prints it as text and orders fixtures by date or by round.
 * Read fills an existing object field by field and passes sides, chronicle and highlights to their
 * own models; Write follows the same keys. The shared variants wrap these two for fixtures held by
 * shared_ptr, adding allocation on reading and null on writing.
 */
#include "competitions/matches/MatchModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>

namespace {

// Gives -1, 0 or 1 from two comparisons, so DateTime needs only < and > here.
int ThreeWay(DateTime x, DateTime y)
{
    return (x > y) - (x < y);
}

std::string NameOf(const TeamInMatchModel& side)
{
    // Info can be null, as when no team was read for the side; the name is then empty.
    return side.Info ? side.Info->Name : std::string();
}

} // namespace

std::string MatchModel::ToString() const
{
    return "Match (" + NameOf(LocalTeam) + " vs. " + NameOf(AwayTeam) + ". Competition " + CompetitionId + " Round "
        + std::to_string(CompetitionRound) + ", scheduled at " + platform::json::FormatDateTime(Schedule);
}

int MatchModel::MatchDateComparer::Compare(const MatchModel& x, const MatchModel& y)
{
    return ThreeWay(x.Schedule, y.Schedule);
}

int MatchModel::MatchLeagueRoundComparer::Compare(const MatchModel& x, const MatchModel& y)
{
    if (x.CompetitionRound != y.CompetitionRound) {
        // Round 3 comes before round 4 even when it is played later; Schedule only settles matches
        // of the same round.
        return x.CompetitionRound < y.CompetitionRound ? -1 : 1;
    }
    return ThreeWay(x.Schedule, y.Schedule);
}

void MatchModel::Read(platform::json::Reader& in, MatchModel& model)
{
    in.Read("id", model.Id);
    in.ReadObject("team1", model.LocalTeam, &TeamInMatchModel::Read);
    in.ReadObject("team2", model.AwayTeam, &TeamInMatchModel::Read);
    in.Read("competition_round", model.CompetitionRound);
    in.Read("competition_type", model.CompetitionType, CompetitionTypeNames());
    in.Read("competition_id", model.CompetitionId);
    in.Read("schedule", model.Schedule);
    in.Read("finished", model.Finished);
    in.Read("attendance", model.Attendance);
    in.ReadObject("chronicle", model.Chronicle, &MatchChronicleModel::Read);
    // The optional takes a list only after a successful read, so any other outcome leaves the
    // earlier Highlights in place.
    std::vector<MatchEventModel> highlights;
    if (in.ReadList("highlights", highlights, &MatchEventModel::Read) == platform::json::FieldState::READ) {
        model.Highlights = std::move(highlights);
    }
    in.Read("stadium_capacity", model.StadiumCapacity);
    in.Read("FinishedInLiveMatchMode", model.FinishedInLiveMatchMode);
}

void MatchModel::ReadShared(platform::json::Reader& in, std::shared_ptr<MatchModel>& model)
{
    // A new object each time: other holders of the old pointer keep their match unchanged, and
    // fields missing from the JSON start at their defaults.
    model = std::make_shared<MatchModel>();
    Read(in, *model);
}

void MatchModel::Write(platform::json::Writer& out, const MatchModel& model)
{
    using platform::json::EnumForm;
    out.Write("id", model.Id);
    out.WriteObject("team1", model.LocalTeam, &TeamInMatchModel::Write);
    out.WriteObject("team2", model.AwayTeam, &TeamInMatchModel::Write);
    out.Write("competition_round", model.CompetitionRound);
    out.Write("competition_type", model.CompetitionType, CompetitionTypeNames(), EnumForm::NUMBER);
    out.Write("competition_id", model.CompetitionId);
    out.Write("schedule", model.Schedule);
    out.Write("finished", model.Finished);
    out.Write("attendance", model.Attendance);
    out.WriteObject("chronicle", model.Chronicle, &MatchChronicleModel::Write);
    // No key is written when Highlights is unset, while an empty list is still passed on.
    if (model.Highlights) {
        out.WriteList("highlights", *model.Highlights, &MatchEventModel::Write);
    }
    out.Write("stadium_capacity", model.StadiumCapacity);
    out.Write("FinishedInLiveMatchMode", model.FinishedInLiveMatchMode);
}

void MatchModel::WriteShared(platform::json::Writer& out, const std::shared_ptr<MatchModel>& model)
{
    if (model) {
        Write(out, *model);
    } else {
        // An empty pointer cannot be dereferenced, so it becomes null.
        out.SetNull();
    }
}
