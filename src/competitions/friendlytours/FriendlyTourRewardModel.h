#pragma once

#include "core/economy/EconomyItem.h"

#include <string>

namespace platform::json {
class Reader;
}

// What a tour round gives when claimed. EconomyType keeps a number outside the known items: the
// claim still hands it to AddEconomy, which refuses it there.
class FriendlyTourRewardModel {
public:
    std::string Id;
    EconomyItem EconomyType{};
    float Quantity = 0;

    static void Read(platform::json::Reader& in, FriendlyTourRewardModel& model);
};
