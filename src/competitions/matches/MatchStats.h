/*
 * Holds the figures for one side of a match, which start at zero and are filled or sent by Read
 * and Write. It is plain data with no check between fields, so related counts such as goals and
 * shots can disagree.
 */
#pragma once

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// The statistics of one side of a match.
class MatchStats {
public:
    int Possession = 0;
    float Km = 0;
    int Goals = 0;
    int Assists = 0;
    int Shots = 0;
    int GoalsFailed = 0;
    int Corners = 0;
    int Offsides = 0;
    int Recoveries = 0;
    int Freekicks = 0;
    int Saves = 0;
    int GoalsReceived = 0;
    int PenaltiesSuccess = 0;
    int PenaltiesFailed = 0;
    int PassesSuccess = 0;
    int PassesFailed = 0;
    int FoulsCommited = 0;
    int FoulsReceived = 0;
    int YellowCards = 0;
    int RedCards = 0;
    int PlayersInjured = 0;
    int PlayersReplaced = 0;
    int PlayersEjected = 0;

    // Every member is a number, so the copy shares nothing with the original.
    MatchStats Clone() const { return *this; }

    static void Read(platform::json::Reader& in, MatchStats& model);
    static void Write(platform::json::Writer& out, const MatchStats& model);
};
