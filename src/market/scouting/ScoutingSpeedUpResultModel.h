#pragma once

#include "market/scouting/ScoutingModel.h"

// The answer of a scouting speed-up: the new list and the hard coins it cost.
class ScoutingSpeedUpResultModel {
public:
    ScoutingModel Scouting;
    int HardCoinCost = 0;

    static void Read(platform::json::Reader& in, ScoutingSpeedUpResultModel& model);
};
