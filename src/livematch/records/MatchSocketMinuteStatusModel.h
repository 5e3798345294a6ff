#pragma once

#include "competitions/matches/MatchEvent.h"
#include "competitions/matches/MatchStats.h"

#include <string>

class MatchModel;

// One minute of a live match: both sides' statistics and the minute's one event.
class MatchSocketMinuteStatusModel {
public:
    struct Stats {
        MatchStats homeTeamStats;
        MatchStats awayTeamStats;
    };

    struct MatchSocketEvent {
        // GENERIC also when the minute carries no event.
        MatchEvent EventType = MatchEvent::GENERIC;
        std::string InvolvedTeamId;
        std::string RivalTeamId;
        std::string InvolvedPrimaryPlayerId;
        std::string InvolvedSecondaryPlayerId;
        std::string InvolvedRivalPlayerId;

        bool IsHighlightEvent() const;
        bool IsSpecialEvent() const;
        // Whether the event is the home side's. A friendly-tour bot carries its id without the
        // "ft_bot_" prefix, which can equal the away side's id; the primary player then decides.
        // During the tutorial match only events of the user's club count as the home side's.
        bool IsFromLocalTeam(const MatchModel* match) const;
        std::string ToString() const;
    };

    int Minute = 0;
    Stats TeamsStats;
    MatchSocketEvent Event;

    std::string ToString() const;

    static void Read(platform::json::Reader& in, MatchSocketMinuteStatusModel& model);
};
