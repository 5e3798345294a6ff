#pragma once

#include "core/time/DateTime.h"

#include <string>

namespace platform::json {
class Reader;
template <typename E>
class EnumNames;
} // namespace platform::json

// One sponsor the club is offered or has signed.
class SponsorModel {
public:
    enum class Type : int {
        HARD_COIN = 0,
        SOFT_COIN = 1,
    };

    std::string Id;
    Type RewardType{};
    std::string Name;
    std::string Description;
    std::string pictureURL;
    int LevelUnlock = 0;
    int DurationInDays = 0;
    int HardCoinAtSignReward = 0;
    // Soft coins in millions.
    float SoftCoinAtSign = 0;
    int ReleasePriceHardCoins = 0;
    int MaxHardCoinReward = 0;
    float MaxSoftCoinReward = 0;
    // With currency placeholders.
    std::string RewardDescription;
    // Server time; the contract's end once signed.
    DateTime ExpirationDate{};
    bool Signed = false;

    bool IsHardCoinSponsor() const;
    // Whole days, rounded up, from server now to the end of the contract; 0 while not signed.
    int GetRemainingDays() const;
    int GetRemainingDays(DateTime serverNow) const;
    // Every member but Id.
    void CopyValues(const SponsorModel& other);

    static void Read(platform::json::Reader& in, SponsorModel& model);
    static const platform::json::EnumNames<Type>& TypeNames();
};
