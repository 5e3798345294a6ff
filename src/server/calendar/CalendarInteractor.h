#pragma once

#include "server/api/ApiInteractor.h"

#include <string>

// The friendly-match request; CalendarDataReceiver puts the new match into the club's calendar.
class CalendarInteractor : public ApiInteractor {
public:
    enum class RequestId : int { SCHEDULE_FRIENDLY_MATCH = 0 };

    CalendarInteractor();

    // An empty rival asks for a quick friendly, whose rival the server picks.
    void ScheduleFriendlyMatch(Caller caller, const std::string& rivalManagerId);

    const std::string SCHEDULE_FRIENDLY_MATCH;
    const std::string SCHEDULE_FRIENDLY_MATCH_AGAINST_MANAGER;
};
