/*
 * Reads one minute of a live match from JSON and answers questions about its event. Read takes the
 * minute number, then hands the nested "stats" and "highlight" objects to the two file-local
 * readers. The event's predicates work on the fields filled that way; IsFromLocalTeam also
 * consults the match, the user's club and the tutorial state to settle which side the event
 * belongs to.
 */
#include "livematch/records/MatchSocketMinuteStatusModel.h"

#include "competitions/matches/MatchModel.h"
#include "core/locator/Core.h"
#include "core/locator/IGameDataView.h"
#include "core/locator/ITutorialState.h"
#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view BOT_PREFIX = "ft_bot_";

// A side without Info yields an empty id, so an away side without Info matches an event that names
// no team.
std::string TeamIdOf(const TeamInMatchModel& side)
{
    return side.Info ? side.Info->Id : std::string();
}

// Answers false while the user's club is not loaded, and steps over null entries in the squad.
bool IsUserPlayer(const std::string& playerId)
{
    if (!Core::GameDataView() || !Core::GameDataView()->GetTeam()) {
        return false;
    }
    const auto& players = Core::GameDataView()->GetTeam()->Players;
    return std::any_of(players.begin(), players.end(), [&](const auto& p) { return p && p->Id == playerId; });
}

void ReadEvent(platform::json::Reader& in, MatchSocketMinuteStatusModel::MatchSocketEvent& event)
{
    in.Read("type", event.EventType, MatchEventNames());
    in.Read("team", event.InvolvedTeamId);
    in.Read("team_rival", event.RivalTeamId);
    in.Read("player_primary", event.InvolvedPrimaryPlayerId);
    in.Read("player_secondary", event.InvolvedSecondaryPlayerId);
    in.Read("player_rival", event.InvolvedRivalPlayerId);
}

void ReadStats(platform::json::Reader& in, MatchSocketMinuteStatusModel::Stats& stats)
{
    in.ReadObject("teamHome", stats.homeTeamStats, &MatchStats::Read);
    in.ReadObject("teamAway", stats.awayTeamStats, &MatchStats::Read);
}

} // namespace

bool MatchSocketMinuteStatusModel::MatchSocketEvent::IsHighlightEvent() const
{
    switch (EventType) {
    case MatchEvent::GOAL_SUCCESS:
    case MatchEvent::YELLOW_CARD:
    case MatchEvent::RED_CARD:
    case MatchEvent::SUBSTITUTION:
    case MatchEvent::INJURY:
    case MatchEvent::SECOND_YELLOW_CARD:
        return true;
    default:
        return false;
    }
}

bool MatchSocketMinuteStatusModel::MatchSocketEvent::IsSpecialEvent() const
{
    return EventType == MatchEvent::MATCH_STARTED || EventType == MatchEvent::MATCH_HALF_TIME
        || EventType == MatchEvent::MATCH_ENDED;
}

bool MatchSocketMinuteStatusModel::MatchSocketEvent::IsFromLocalTeam(const MatchModel* match) const
{
    if (!match) {
        return false;
    }
    // In the tutorial match only the user's own events are the home side's: the scripted opponent
    // may carry any id, and an event without a team is nobody's.
    const bool tutorialMatch = Core::TutorialState() && Core::TutorialState()->ShouldShowTutorialMatch();
    // A held-back event skips the shortcut below and can count as home only through the bot
    // comparison at the end.
    const bool heldBack = tutorialMatch
        && (InvolvedTeamId.empty() || !Core::GameDataView() || !Core::GameDataView()->GetTeam()
            || InvolvedTeamId != Core::GameDataView()->GetTeam()->Id);
    // Comparing with the away id alone lets an unknown team id count as home.
    if (!heldBack && InvolvedTeamId != TeamIdOf(match->AwayTeam)) {
        return true;
    }
    const std::string localId = TeamIdOf(match->LocalTeam);
    // With home id "ft_bot_42" and away id "42", an event of team "42" gets here. Stripping the
    // prefix gives "42" again, so the ids cannot tell the sides apart, and the event is home's
    // unless its primary player is in the user's squad.
    const std::size_t prefix = localId.find(BOT_PREFIX);
    if (prefix == std::string::npos) {
        return false;
    }
    std::string stripped = localId;
    stripped.erase(prefix, BOT_PREFIX.size());
    return stripped == InvolvedTeamId && !IsUserPlayer(InvolvedPrimaryPlayerId);
}

std::string MatchSocketMinuteStatusModel::MatchSocketEvent::ToString() const
{
    // A type without a name in the table is printed as its number.
    const auto name = MatchEventNames().Name(EventType);
    return "\nEvent type: " + (name ? std::string(*name) : std::to_string(static_cast<int>(EventType)))
        + "\nTeamID: " + InvolvedTeamId + "\nPrimary Player: " + InvolvedPrimaryPlayerId
        + "\nSecondary Player: " + InvolvedSecondaryPlayerId + "\nRival Player: " + InvolvedRivalPlayerId;
}

std::string MatchSocketMinuteStatusModel::ToString() const
{
    return "\nMinute: " + std::to_string(Minute) + Event.ToString();
}

void MatchSocketMinuteStatusModel::Read(platform::json::Reader& in, MatchSocketMinuteStatusModel& model)
{
    in.Read("minute", model.Minute);
    in.ReadObject("stats", model.TeamsStats, &ReadStats);
    in.ReadObject("highlight", model.Event, &ReadEvent);
}
