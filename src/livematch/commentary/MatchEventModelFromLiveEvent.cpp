// MatchEventModel::BuildFromLiveEvent lives here rather than beside the record: it names the
// players through the live commentary's squads, a layer above the match records.
#include "competitions/matches/MatchEventModel.h"

#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/records/MatchSocketMinuteStatusModel.h"
#include "livematch/store/Data.h"

MatchEventModel MatchEventModel::BuildFromLiveEvent(const MatchSocketMinuteStatusModel& liveEvent)
{
    MatchEventModel highlight;
    highlight.Minute = liveEvent.Minute;
    highlight.EventType = liveEvent.Event.EventType;
    highlight.LocalOrAwayTeam = liveEvent.Event.IsFromLocalTeam(LiveMatchCore::Data::currentMatch.get())
        ? LocalOrAway::HOME
        : LocalOrAway::AWAY;
    highlight.MainString = LiveCommentManager::GetPlayerName(liveEvent.Event.InvolvedPrimaryPlayerId, false);
    if (!liveEvent.Event.InvolvedSecondaryPlayerId.empty()) {
        highlight.SecondaryString = LiveCommentManager::GetPlayerName(liveEvent.Event.InvolvedSecondaryPlayerId, false);
    }
    highlight.NamedStatsLocal = liveEvent.TeamsStats.homeTeamStats;
    highlight.NamedStatsAway = liveEvent.TeamsStats.awayTeamStats;
    return highlight;
}
