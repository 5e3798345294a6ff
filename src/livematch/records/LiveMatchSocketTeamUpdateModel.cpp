/*
 * Reads one team's part of a chunk: its players, training boost, substitutions and tactics. The
 * public Read walks the team object and passes each nested part to a small reader of its own,
 * which maps the wire names to the members.
 */
#include "livematch/records/LiveMatchSocketTeamUpdateModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

namespace {

using Model = LiveMatchSocketTeamUpdateModel;

// The tactics travel as their numbers, as on the club record.
template <typename E>
void ReadNumber(platform::json::Reader& in, std::string_view key, E& member)
{
    // The number goes through a local int, so the member keeps its earlier value unless the field
    // was really read.
    int number = 0;
    if (in.Read(key, number) == platform::json::FieldState::READ) {
        member = static_cast<E>(number);
    }
}

void ReadPlayer(platform::json::Reader& in, Model::PlayerUpdateModel& p)
{
    in.Read("id", p.PlayerId);
    in.Read("condition", p.Condition);
    in.Read("moral", p.Moral);
    in.Read("injury", p.PendingInjuryDays);
    in.Read("yellow_cards", p.YellowCards);
    in.Read("red_cards", p.RedCards);
    in.Read("is_captain", p.Captain);
    in.Read("penalty_shooter", p.PenaltyShooter);
    in.Read("is_freekick_shooter", p.FreeKickShooter);
    in.Read("is_corner_shooter", p.FreeKickCorner);
    in.Read("x", p.XCoordinateInField);
    in.Read("y", p.YCoordinateInField);
    // The position is matched by name through the player model's table, unlike the tactics, which
    // are cast from numbers.
    in.Read("position", p.CurrentPositionInField, PlayerModel::PlayerPositionNames());
}

void ReadBoost(platform::json::Reader& in, Model::TrainingBoostUpdate& b)
{
    in.Read("type", b.BoostType);
    in.Read("value_new", b.BoostedValue);
    in.Read("minute_start", b.BoostStartingMinute);
    in.Read("minute_end", b.BoostEndingMinute);
}

void ReadSubstitution(platform::json::Reader& in, Model::PlayerSubstitution& s)
{
    in.Read("playerIn", s.playerInId);
    in.Read("playerOut", s.playerOutId);
}

// Some wire names differ from the members: "effort" fills Intensity and "offside" fills
// PlayOffsideTrap.
void ReadTactics(platform::json::Reader& in, Model::Tactics& t)
{
    ReadNumber(in, "effort", t.Intensity);
    ReadNumber(in, "style", t.StyleOfPlay);
    ReadNumber(in, "pressure", t.Pressure);
    ReadNumber(in, "tackling", t.Tackling);
    ReadNumber(in, "shooting", t.Shooting);
    ReadNumber(in, "offside", t.PlayOffsideTrap);
}

} // namespace

void LiveMatchSocketTeamUpdateModel::Read(platform::json::Reader& in, LiveMatchSocketTeamUpdateModel& model)
{
    // The live match manager compares this id with the user's club to choose between the two
    // updates.
    in.Read("id", model.TeamId);
    in.ReadList("players", model.PlayersUpdated, &ReadPlayer);
    in.ReadObject("training_boost", model.BoostUpdate, &ReadBoost);
    in.ReadList("substitutions", model.Substitutions, &ReadSubstitution);
    in.ReadObject("tactics", model.TeamTactics, &ReadTactics);
}
