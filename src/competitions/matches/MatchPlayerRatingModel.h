#pragma once

#include "squad/models/PlayerModel.h"

#include <string>

// One player's mark in a match.
class MatchPlayerRatingModel {
public:
    // Set by the ratings table; the server does not send it.
    bool Best = false;
    PlayerModel::PlayerPosition CurrentPositionInField{};
    std::string Name;
    float Score = 0;

    static void Read(platform::json::Reader& in, MatchPlayerRatingModel& model);
    static void Write(platform::json::Writer& out, const MatchPlayerRatingModel& model);
};
