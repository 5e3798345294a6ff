/*
 * One pass over the squad gathers the players whose current field position is wanted and whose id
 * is not among the exceptions, then one of them is drawn at random.
 */
#include "squad/utilities/RandomPlayerPicker.h"

#include "platform/engine/Random.h"

#include <algorithm>

std::shared_ptr<PlayerModel> RandomPlayerPicker::PickInPositions(const std::vector<std::shared_ptr<PlayerModel>>& squad,
    const std::vector<PlayerModel::PlayerPosition>& fieldPositions, const std::vector<std::string>* exceptionIds)
{
    std::vector<std::shared_ptr<PlayerModel>> candidates;
    for (const auto& player : squad) {
        if (!player) {
            continue;
        }
        const bool inPosition = std::find(fieldPositions.begin(), fieldPositions.end(), player->CurrentPositionInField)
            != fieldPositions.end();
        const bool leftOut
            = exceptionIds && std::find(exceptionIds->begin(), exceptionIds->end(), player->Id) != exceptionIds->end();
        if (inPosition && !leftOut) {
            candidates.push_back(player);
        }
    }
    if (!candidates.empty()) {
        // The upper bound is exclusive: three candidates give an index of 0, 1 or 2.
        const int index = platform::engine::Random::Range(0, static_cast<int>(candidates.size()));
        return candidates[static_cast<std::size_t>(index)];
    }
    // The fallback looks at neither positions nor exceptions, so it can hand back a player the
    // caller asked to leave out.
    return squad.empty() ? nullptr : squad.front();
}
