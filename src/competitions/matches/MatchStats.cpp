/*
 * Reads and writes one side's statistics through a single template that walks pairs of key and
 * member. Read and Write each pass it a small lambda, which forwards every pair to the reader or
 * the writer. A new statistic needs one more line in Each to travel both ways.
 */
#include "competitions/matches/MatchStats.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

namespace {

// One table of keys for reading and writing, so the two cannot drift apart.
template <class Io, class Stats>
void Each(Io& io, Stats& m)
{
    io("possession", m.Possession);
    io("km", m.Km);
    io("goals", m.Goals);
    io("assists", m.Assists);
    io("shots", m.Shots);
    io("goals_failed", m.GoalsFailed);
    io("corners", m.Corners);
    io("offsides", m.Offsides);
    io("recoveries", m.Recoveries);
    io("freekicks", m.Freekicks);
    io("saves", m.Saves);
    io("goals_received", m.GoalsReceived);
    io("penalties_success", m.PenaltiesSuccess);
    io("penalties_failed", m.PenaltiesFailed);
    io("passes_success", m.PassesSuccess);
    io("passes_failed", m.PassesFailed);
    io("fouls_committed", m.FoulsCommited);
    io("fouls_received", m.FoulsReceived);
    io("yellow_cards", m.YellowCards);
    io("red_cards", m.RedCards);
    io("players_injured", m.PlayersInjured);
    io("players_replaced", m.PlayersReplaced);
    io("players_ejected", m.PlayersEjected);
}

} // namespace

void MatchStats::Read(platform::json::Reader& in, MatchStats& model)
{
    // The member comes by reference, because the reader has to store into the model itself.
    auto read = [&in](const char* key, auto& member) { in.Read(key, member); };
    Each(read, model);
}

void MatchStats::Write(platform::json::Writer& out, const MatchStats& model)
{
    // Here Each is instantiated with a const MatchStats, and a copied number is enough for
    // writing.
    auto write = [&out](const char* key, auto value) { out.Write(key, value); };
    Each(write, model);
}
