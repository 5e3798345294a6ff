/*
 * Converts one side of a match to and from JSON, handing club, statistics, ratings and earnings to
 * their own models. Parts that may be missing are held as a pointer or as optionals, and Write
 * leaves out the club and the ratings when they are unset.
 */
#include "competitions/matches/TeamInMatchModel.h"

#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "squad/models/TeamModel.h"

void TeamInMatchModel::Read(platform::json::Reader& in, TeamInMatchModel& model)
{
    // Reading into a fresh TeamModel leaves one that others share through Info untouched, and Info
    // is replaced only on READ.
    auto info = std::make_shared<TeamModel>();
    if (in.ReadObject("info", *info, &TeamModel::Read) == platform::json::FieldState::READ) {
        model.Info = std::move(info);
    }
    in.Read("score", model.Score);
    in.Read("penalties", model.Penalties);
    in.ReadObject("named_stats", model.TeamNamedStats, &MatchStats::Read);
    // As with Info, an unsuccessful read keeps the ratings already there.
    std::vector<MatchPlayerRatingModel> ratings;
    if (in.ReadList("player_ratings", ratings, &MatchPlayerRatingModel::Read) == platform::json::FieldState::READ) {
        model.PlayerRatings = std::move(ratings);
    }
    in.ReadObject("incomes", model.Incomes, &MatchIncomes::Read);
}

void TeamInMatchModel::Write(platform::json::Writer& out, const TeamInMatchModel& model)
{
    if (model.Info) {
        out.WriteObject("info", *model.Info, &TeamModel::Write);
    }
    out.Write("score", model.Score);
    out.Write("penalties", model.Penalties);
    out.WriteObject("named_stats", model.TeamNamedStats, &MatchStats::Write);
    if (model.PlayerRatings) {
        out.WriteList("player_ratings", *model.PlayerRatings, &MatchPlayerRatingModel::Write);
    }
    out.WriteObject("incomes", model.Incomes, &MatchIncomes::Write);
}
