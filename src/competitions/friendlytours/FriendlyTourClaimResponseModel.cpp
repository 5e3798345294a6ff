/*
 * Reads a claim's answer, keeping a missing rewards list distinct from an empty one.
 */
#include "competitions/friendlytours/FriendlyTourClaimResponseModel.h"

#include "platform/json/Reader.h"

void FriendlyTourClaimResponseModel::Read(platform::json::Reader& in, FriendlyTourClaimResponseModel& model)
{
    in.Read("friendly_tour_id", model.FriendlyTourId);
    in.Read("round_id", model.RoundIdClaimed);
    // Read into a local first, so the optional stays unset unless the list was there.
    std::vector<FriendlyTourRewardModel> rewards;
    if (in.ReadList("rewards", rewards, &FriendlyTourRewardModel::Read) == platform::json::FieldState::READ) {
        model.Rewards = std::move(rewards);
    }
}
