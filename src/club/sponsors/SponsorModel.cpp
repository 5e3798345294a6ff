/*
 * Reads a sponsor from JSON, computes how long its contract still runs and lets one sponsor take
 * over another's values. The day count without arguments fetches the server time from Core and
 * passes it to the overload, which does the arithmetic and works for whatever time it is given.
 * The names in TypeNames decide which reward type strings the reader can map.
 */
#include "club/sponsors/SponsorModel.h"

#include "core/locator/Core.h"
#include "core/time/DateUtils.h"
#include "platform/json/EnumNames.h"
#include "platform/json/Reader.h"

#include <chrono>
#include <cmath>

bool SponsorModel::IsHardCoinSponsor() const
{
    return RewardType == Type::HARD_COIN;
}

int SponsorModel::GetRemainingDays() const
{
    // Without date utilities there is no server time to count from, so even a signed sponsor gives
    // 0.
    if (!Signed || !Core::dateUtils) {
        return 0;
    }
    return GetRemainingDays(Core::dateUtils->GetServerNowTime());
}

int SponsorModel::GetRemainingDays(DateTime serverNow) const
{
    if (!Signed) {
        return 0;
    }
    // Counted in fractional days of 86,400 seconds so that the rounding sees the part day: 25
    // hours left is about 1.04 and gives 2, exactly 24 hours gives 1. An end date 30 hours in the
    // past is -1.25 and gives -1.
    const std::chrono::duration<double, std::ratio<86'400>> left = ExpirationDate - serverNow;
    return static_cast<int>(std::ceil(left.count()));
}

void SponsorModel::CopyValues(const SponsorModel& other)
{
    // The assignment overwrites the id as well, so it is set aside first and put back afterwards.
    const std::string id = Id;
    *this = other;
    Id = id;
}

const platform::json::EnumNames<SponsorModel::Type>& SponsorModel::TypeNames()
{
    // Built once, on the first call; the returned reference stays valid for later reads.
    static const platform::json::EnumNames<Type> names{{Type::HARD_COIN, "HARD_COIN"}, {Type::SOFT_COIN, "SOFT_COIN"}};
    return names;
}

void SponsorModel::Read(platform::json::Reader& in, SponsorModel& model)
{
    in.Read("id", model.Id);
    in.Read("type", model.RewardType, TypeNames());
    in.Read("name", model.Name);
    in.Read("description", model.Description);
    in.Read("image", model.pictureURL);
    in.Read("level_unlock", model.LevelUnlock);
    in.Read("days_duration", model.DurationInDays);
    in.Read("reward_hard_coins_sign", model.HardCoinAtSignReward);
    in.Read("reward_soft_coins_sign", model.SoftCoinAtSign);
    in.Read("release_price", model.ReleasePriceHardCoins);
    in.Read("reward_hard_coins_max", model.MaxHardCoinReward);
    in.Read("reward_soft_coins_max", model.MaxSoftCoinReward);
    in.Read("reward_description", model.RewardDescription);
    in.Read("expiration_date", model.ExpirationDate);
    in.Read("signed", model.Signed);
}
