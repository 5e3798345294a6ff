/*
 * Reads one reward of a tour round; the same reader serves both a round's reward list and a
 * claim's answer.
 */
#include "competitions/friendlytours/FriendlyTourRewardModel.h"

#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

void FriendlyTourRewardModel::Read(platform::json::Reader& in, FriendlyTourRewardModel& model)
{
    in.Read("id", model.Id);
    in.Read("economy_type", model.EconomyType, EconomyItemNames());
    in.Read("quantity", model.Quantity);
}
