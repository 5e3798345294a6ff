/*
 * A plain value of counters that start at zero; PlayerModel holds it directly, so copying a
 * player's statistics shares nothing with the source.
 */
#pragma once

namespace platform::json {
// Forward declarations suffice for the references below and keep the JSON headers out of every
// includer.
class Reader;
class Writer;
} // namespace platform::json

// A player's statistics, held inside the player.
struct PlayerStats {
    int Goals = 0;
    int Assists = 0;
    int PlayedMatches = 0;
    int TotalYellowCards = 0;
    int TotalRedCards = 0;
    int PenaltyGoals = 0;
    int GoalkeeperSaves = 0;
    int GoalsReceived = 0;
    int Shots = 0;
    int ChancesToScore = 0;
    int Corners = 0;
    int Offsides = 0;
    int TotalInjuries = 0;
    int FoulsCommited = 0;
    int FoulsReceived = 0;
    int PassesSuccess = 0;
    int PassesFailed = 0;
    int Recoveries = 0;
    int Freekicks = 0;
    float Km = 0;

    // Compares member by member, including Km as an exact float; members added later join in by
    // themselves.
    bool operator==(const PlayerStats&) const = default;

    static void Read(platform::json::Reader& in, PlayerStats& model);
    static void Write(platform::json::Writer& out, const PlayerStats& model);
};
