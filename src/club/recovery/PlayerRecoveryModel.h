#pragma once

#include <optional>
#include <vector>

namespace platform::json {
class Reader;
}

// What each successive tap of a recovery costs and adds, per kind. The initial download carries
// the three lists at its top level.
class PlayerRecoveryModel {
public:
    class RecoverPrice {
    public:
        // Consumables of the list's kind.
        int price = 0;
        // Days of injury removed, or condition or morale points.
        float increment = 0;

        static void Read(platform::json::Reader& in, RecoverPrice& model);
    };

    std::vector<RecoverPrice> injuriesPrices;
    std::vector<RecoverPrice> conditioPrices;
    std::vector<RecoverPrice> moralPrices;

    // Tap 1 is the first entry; a tap before the first or past the last takes that end of the
    // list. An empty list has no entry.
    std::optional<RecoverPrice> GetInjuriesRecoverPrice(int tapIndex) const;
    std::optional<RecoverPrice> GetConditionRecoverPrice(int tapIndex) const;
    std::optional<RecoverPrice> GetMoralRecoverPrice(int tapIndex) const;

    static void Read(platform::json::Reader& in, PlayerRecoveryModel& model);
};
