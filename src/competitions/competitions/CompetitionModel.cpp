/*
 * Converts a competition to and from JSON and picks out the matches of one round. Read and Write
 * use the same keys, so a written record can be read back. List elements go through callbacks: the
 * Shared variants and the two team helpers here wrap the plain readers and writers for elements
 * held by shared_ptr.
 */
#include "competitions/competitions/CompetitionModel.h"

#include "competitions/matches/MatchModel.h"
#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <nlohmann/json.hpp>

namespace {

// Adapts TeamModel::Read to a list of pointers; each element gets a new team.
void ReadTeam(platform::json::Reader& in, std::shared_ptr<TeamModel>& team)
{
    team = std::make_shared<TeamModel>();
    TeamModel::Read(in, *team);
}

void WriteTeam(platform::json::Writer& out, const std::shared_ptr<TeamModel>& team)
{
    if (team) {
        TeamModel::Write(out, *team);
    } else {
        // Writes an explicit null, so the missing team still takes its place in the list.
        out.SetNull();
    }
}

} // namespace

std::vector<std::shared_ptr<MatchModel>> CompetitionModel::GetMatchesForRound(int roundNumber) const
{
    std::vector<std::shared_ptr<MatchModel>> round;
    for (const auto& match : Calendar) {
        if (match && match->CompetitionRound == roundNumber) {
            // Keeps the slot of a match without an id. Matches "a", "" and "b" of one round give
            // a, null, b, so callers must check each entry; calendar entries that are null
            // themselves are skipped.
            round.push_back(match->Id.empty() ? nullptr : match);
        }
    }
    return round;
}

void CompetitionModel::Read(platform::json::Reader& in, CompetitionModel& model)
{
    in.Read("id", model.Id);
    in.Read("competition_type_id", model.Type, CompetitionTypeNames());
    in.Read("name", model.Name);
    in.Read("description", model.Description);
    in.ReadList("calendar", model.Calendar, &MatchModel::ReadShared);
    in.ReadList("standings", model.Standings, &ReadTeam);
    in.ReadList("best_scorers", model.BestScorers, &PlayerModel::ReadShared);
    in.ReadList("best_assistants", model.BestAssistants, &PlayerModel::ReadShared);
    in.ReadList("best_goalkeepers", model.BestGoalkeepers, &PlayerModel::ReadShared);
    in.ReadList("best_rated_players", model.BestRatedPlayers, &PlayerModel::ReadShared);
    in.Read("status", model.enabledStatus);
    in.ReadObject("season", model.Season, &SeasonModel::Read);
}

// Drops whatever the pointer held and reads into a new object, so other holders of the old one see
// no change.
void CompetitionModel::ReadShared(platform::json::Reader& in, std::shared_ptr<CompetitionModel>& model)
{
    model = std::make_shared<CompetitionModel>();
    Read(in, *model);
}

void CompetitionModel::Write(platform::json::Writer& out, const CompetitionModel& model)
{
    out.Write("id", model.Id);
    // The kind goes out as its number, not its name: LEAGUE is written as 1.
    out.Write("competition_type_id", model.Type, CompetitionTypeNames(), platform::json::EnumForm::NUMBER);
    out.Write("name", model.Name);
    out.Write("description", model.Description);
    out.WriteList("calendar", model.Calendar, &MatchModel::WriteShared);
    out.WriteList("standings", model.Standings, &WriteTeam);
    out.WriteList("best_scorers", model.BestScorers, &PlayerModel::WriteShared);
    out.WriteList("best_assistants", model.BestAssistants, &PlayerModel::WriteShared);
    out.WriteList("best_goalkeepers", model.BestGoalkeepers, &PlayerModel::WriteShared);
    out.WriteList("best_rated_players", model.BestRatedPlayers, &PlayerModel::WriteShared);
    out.Write("status", model.enabledStatus);
    out.WriteObject("season", model.Season, &SeasonModel::Write);
}

// Counterpart of ReadShared for lists of competitions; an empty pointer becomes a JSON null.
void CompetitionModel::WriteShared(platform::json::Writer& out, const std::shared_ptr<CompetitionModel>& model)
{
    if (model) {
        Write(out, *model);
    } else {
        out.SetNull();
    }
}
