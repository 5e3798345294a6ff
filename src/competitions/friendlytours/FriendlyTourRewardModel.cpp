#include "competitions/friendlytours/FriendlyTourRewardModel.h"

#include "platform/json/Reader.h"

void FriendlyTourRewardModel::Read(platform::json::Reader& in, FriendlyTourRewardModel& model)
{
    in.Read("id", model.Id);
    int type = static_cast<int>(model.EconomyType);
    if (in.Read("economy_type", type) == platform::json::FieldState::READ) {
        model.EconomyType = static_cast<EconomyItem>(type);
    }
    in.Read("quantity", model.Quantity);
}
