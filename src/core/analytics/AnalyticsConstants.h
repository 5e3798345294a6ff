/*
 * Names the values that analytics events carry: enumerations with fixed numbers, a mapping from an
 * economy item to a currency, and overloads of Name that give a member's text. The two
 * enumerations owned by other headers are declared with their underlying type int, which is enough
 * to pass them by value here.
 */
#pragma once

#include <string_view>

enum class EconomyItem : int;

namespace FtueCollection {
enum class FtueLandmark : int;
}

// The analytics vocabulary; enumerations travel as their members' names.
class AnalyticsConstants {
public:
    enum class VirtualCurrencyName { UNDEFINED = 0, BILL = 1, COIN = 2, CONDITION = 3, MORAL = 4, HEALING = 5 };
    enum class SaleType { MATCH = 0, DAILY_REWARD = 1, IAP = 2, COINS = 3, AD = 4, PLAYER_SOLD = 5 };
    enum class Character { COACH = 0, TEAM = 1 };
    enum class Market { AUCTION = 0, SCOUTING = 1, DAILY_PLAYER = 2, PROMISES = 3 };
    // Failure is zero and cancellation negative, so a plain non-zero test does not single out a
    // viewed ad.
    enum class VideoAdState { VIDEO_CANCELED = -1, FAILURE = 0, VIDEO_VIEWED = 1 };

    static VirtualCurrencyName EconomyItemToCurrencyName(EconomyItem item);

    static std::string_view Name(VirtualCurrencyName value);
    static std::string_view Name(SaleType value);
    static std::string_view Name(Character value);
    static std::string_view Name(Market value);
    static std::string_view Name(FtueCollection::FtueLandmark value);
};
