#pragma once

namespace platform::json {
template <typename E>
class EnumNames;
}

// The five currencies of the club's economy.
enum class EconomyItem : int {
    HARD_COIN = 0,
    SOFT_COIN = 1,
    CONSUMIBLE_INJURY = 2,
    CONSUMIBLE_MORALE = 3,
    CONSUMIBLE_CONDITION = 4,
};

// Read from JSON by number or by member name.
const platform::json::EnumNames<EconomyItem>& EconomyItemNames();
