#pragma once

#include <memory>

class TeamModel;

namespace platform::json {
class Reader;
class Writer;
} // namespace platform::json

// One side of a match: the club and its goals.
class TeamInMatchModel {
public:
    std::shared_ptr<TeamModel> Info;
    int Score = 0;
    int Penalties = 0;

    static void Read(platform::json::Reader& in, TeamInMatchModel& model);
    static void Write(platform::json::Writer& out, const TeamInMatchModel& model);
};
