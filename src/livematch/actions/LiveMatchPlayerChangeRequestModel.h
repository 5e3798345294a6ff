#pragma once

#include "livematch/actions/LiveMatchPlayerUpdateModel.h"

#include <string>
#include <vector>

// The body of a live line-up change: {"players": [{"id", "x", "y", "currentPosition"}, ...]},
// each position by its name.
class LiveMatchPlayerChangeRequestModel {
public:
    std::vector<LiveMatchPlayerUpdateModel> Players;

    std::string ToJson() const;
};
