#pragma once

#include <memory>
#include <vector>

class PlayerModel;

// Rules about a player's state in the user's squad. Out-of-field orders: -1 on the pitch, 0 to 7
// for the bench, 8 and up for the players not called, each in display order.
class PlayerStateHelper {
public:
    static constexpr int FIRST_BENCH_ORDER = 0;
    static constexpr int LAST_BENCH_ORDER = 7;
    static constexpr int FIRST_NOT_CALLED_ORDER = 8;
    static constexpr int IN_FIELD_ORDER = -1;

    // Renumbers the squad when one of its orders is wrong; a consistent squad with gaps stays.
    static void CheckAndFixOrderOutOfFields();
    static void FixOrderOutOfFields();

    static void CheckAndFixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad);
    static void FixOrderOutOfFields(const std::vector<std::shared_ptr<PlayerModel>>& squad);
};
