#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// A "match-finished" message; an empty winner leaves the result to minute 90's statistics.
class LiveMatchSocketFinishedModel {
public:
    std::string WinnerId;

    static void Read(platform::json::Reader& in, LiveMatchSocketFinishedModel& model);
};
