/*
 * Reads and writes a player's statistics through one key table. Read and Write each wrap their
 * stream in a small lambda and pass it to Members, which calls it once per member, so the table's
 * order is also the order of writing.
 */
#include "squad/models/PlayerStats.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

namespace {

// One table for both directions, so a key cannot be read under one spelling and written under
// another.
template <class Io, class Stats>
void Members(Io& io, Stats& model)
{
    io("goals", model.Goals);
    io("assists", model.Assists);
    io("played_matches", model.PlayedMatches);
    io("yellow_cards", model.TotalYellowCards);
    io("red_cards", model.TotalRedCards);
    io("penalty_goals", model.PenaltyGoals);
    io("saves", model.GoalkeeperSaves);
    io("goals_received", model.GoalsReceived);
    io("shots", model.Shots);
    io("chances_score", model.ChancesToScore);
    // The server spells the key so.
    io("conrners", model.Corners);
    io("offsides", model.Offsides);
    io("injuries", model.TotalInjuries);
    // The spelling is part of the JSON format; correcting it here would stop the value from being
    // found under its key.
    io("fouls_commited", model.FoulsCommited);
    io("fouls_received", model.FoulsReceived);
    io("passes_success", model.PassesSuccess);
    io("passes_failed", model.PassesFailed);
    io("recoveries", model.Recoveries);
    io("freekicks", model.Freekicks);
    io("km", model.Km);
}

} // namespace

void PlayerStats::Read(platform::json::Reader& in, PlayerStats& model)
{
    // Generic, because Km is a float while the other members are int. The reader is captured by
    // reference, which holds because the lambda is used up before this call returns.
    auto read = [&in](std::string_view key, auto& member) { in.Read(key, member); };
    Members(read, model);
}

void PlayerStats::Write(platform::json::Writer& out, const PlayerStats& model)
{
    // Takes members as const, since Members is instantiated with a const model here.
    auto write = [&out](std::string_view key, const auto& member) { out.Write(key, member); };
    Members(write, model);
}
