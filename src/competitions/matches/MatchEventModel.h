#pragma once

#include "competitions/matches/MatchEvent.h"
#include "competitions/matches/MatchStats.h"

#include <optional>
#include <string>

class MatchSocketMinuteStatusModel;

// One highlight of a match.
class MatchEventModel {
public:
    enum class LocalOrAway : int { HOME = 0, AWAY = 1 };

    int Minute = 0;
    MatchEvent EventType = MatchEvent::GENERIC;
    LocalOrAway LocalOrAwayTeam = LocalOrAway::HOME;
    std::string MainString;
    std::string SecondaryString;
    std::optional<MatchStats> NamedStatsLocal;
    std::optional<MatchStats> NamedStatsAway;

    struct ChronologicalComparer {
        // Three-way by Minute; events of one minute compare equal.
        static int Compare(const MatchEventModel& x, const MatchEventModel& y);
    };

    // The highlight of one replayed live minute, named by the live match's squads; defined with the
    // live commentary, which knows those squads.
    static MatchEventModel BuildFromLiveEvent(const MatchSocketMinuteStatusModel& liveEvent);

    static void Read(platform::json::Reader& in, MatchEventModel& model);
    static void Write(platform::json::Writer& out, const MatchEventModel& model);
    static const platform::json::EnumNames<LocalOrAway>& LocalOrAwayNames();
};
