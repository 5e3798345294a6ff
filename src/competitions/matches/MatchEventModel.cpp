/*
 * Moves a match highlight to and from JSON and orders highlights by minute. Read and Write hand
 * the nested statistics of both sides to MatchStats and use the same keys, so a key changed in one
 * must change in the other.
 */
#include "competitions/matches/MatchEventModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"

using platform::json::EnumForm;

int MatchEventModel::ChronologicalComparer::Compare(const MatchEventModel& x, const MatchEventModel& y)
{
    // Minutes 10 and 45 give 0 - 1 = -1, and equal minutes give 0. Comparing instead of
    // subtracting cannot overflow, whatever the minutes.
    return (x.Minute > y.Minute) - (x.Minute < y.Minute);
}

void MatchEventModel::Read(platform::json::Reader& in, MatchEventModel& model)
{
    in.Read("minute", model.Minute);
    in.Read("event_type", model.EventType, MatchEventNames());
    in.Read("team", model.LocalOrAwayTeam, LocalOrAwayNames());
    in.Read("main_string", model.MainString);
    in.Read("secondary_string", model.SecondaryString);
    in.ReadObject("named_stats1", model.NamedStatsLocal, &MatchStats::Read);
    in.ReadObject("named_stats2", model.NamedStatsAway, &MatchStats::Read);
}

void MatchEventModel::Write(platform::json::Writer& out, const MatchEventModel& model)
{
    out.Write("minute", model.Minute);
    // Both enums go out as numbers, so renumbering a member changes the meaning of data already
    // written.
    out.Write("event_type", model.EventType, MatchEventNames(), EnumForm::NUMBER);
    out.Write("team", model.LocalOrAwayTeam, LocalOrAwayNames(), EnumForm::NUMBER);
    out.Write("main_string", model.MainString);
    out.Write("secondary_string", model.SecondaryString);
    out.WriteObject("named_stats1", model.NamedStatsLocal, &MatchStats::Write);
    out.WriteObject("named_stats2", model.NamedStatsAway, &MatchStats::Write);
}

const platform::json::EnumNames<MatchEventModel::LocalOrAway>& MatchEventModel::LocalOrAwayNames()
{
    static const platform::json::EnumNames<LocalOrAway> names{{LocalOrAway::HOME, "HOME"}, {LocalOrAway::AWAY, "AWAY"}};
    return names;
}
