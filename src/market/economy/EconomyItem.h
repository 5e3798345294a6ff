#pragma once

// The five currencies of the club's economy.
enum class EconomyItem : int {
    HARD_COIN = 0,
    SOFT_COIN = 1,
    CONSUMIBLE_INJURY = 2,
    CONSUMIBLE_MORALE = 3,
    CONSUMIBLE_CONDITION = 4,
};
