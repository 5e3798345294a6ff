#pragma once

#include <memory>
#include <string>

class PlayerModel;

namespace platform::json {
class Reader;
}

// A one-player offer for hard coins. The player carries no origin of its own.
class SpecialPlayerOfferModel {
public:
    std::string BackgroundImageUrl;
    std::string Title;
    std::string Description;
    int HardCoinPrice = 0;
    std::shared_ptr<PlayerModel> Player;

    static void Read(platform::json::Reader& in, SpecialPlayerOfferModel& model);
};
