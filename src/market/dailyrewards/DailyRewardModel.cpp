/*
 * Fills one reward day from its JSON fields, turning the two reward kinds from text into
 * EconomyItem through the shared name table.
 */
#include "market/dailyrewards/DailyRewardModel.h"

#include "platform/json/Reader.h"

void DailyRewardModel::Read(platform::json::Reader& in, DailyRewardModel& model)
{
    in.Read("claim_date", model.RewardDay);
    in.Read("reward_known", model.KnownReward, EconomyItemNames());
    in.Read("reward_known_amount", model.KnownRewardAmmount);
    in.Read("reward_random", model.RandomReward, EconomyItemNames());
    in.Read("reward_random_amount", model.RandomRewardAmmount);
    in.Read("claimed", model.Claimed);
}
