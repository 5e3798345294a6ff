#pragma once

#include <string>

namespace platform::json {
class Reader;
}

// What every shop item has: its id in requests, the amount it gives and its badges.
class BaseShopItemModel {
public:
    std::string Id;
    float Reward = 0;
    bool BestDeal = false;
    bool MostPopular = false;

    static void Read(platform::json::Reader& in, BaseShopItemModel& model);
};
