/*
 * Gathers constants as static members, so they are used without an object. The constexpr ones are
 * usable at compile time; the rest are defined in the source file, the links being functions
 * because they depend on settings.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Values that several features share: rich-text sprite tags, the price format, page numbers,
// morale bands and the countries a club may have.
class GlobalConsts {
public:
    // The sprite tags end in a blank, so the text can follow directly.
    static constexpr std::string_view SPRITE_HARDCOIN_TAG = "<sprite name=\"hardcoin\"> ";
    static constexpr std::string_view SPRITE_SOFTCOIN_TAG = "<sprite name=\"softcoin\"> ";
    static constexpr std::string_view SPRITE_INJURY_TAG = "<sprite name=\"injury\"> ";
    static constexpr std::string_view SPRITE_CONDITION_TAG = "<sprite name=\"condition\"> ";
    static constexpr std::string_view SPRITE_MORALE_TAG = "<sprite name=\"morale\"> ";
    static constexpr std::string_view SPRITES_SEPARATION_SPACES = "     ";
    // {0} takes the hard-coin amount and {1} the soft-coin amount, which is followed by M. The
    // spacing is written out, so changing the tag constants above leaves this format as it is.
    static constexpr std::string_view PRICE_FORMAT
        = "<sprite name=\"hardcoin\">  {0}     <sprite name=\"softcoin\">  {1} M";
    static constexpr std::string_view PLAYER_FROM_NO_CLUB_CLUB_ID = "";

    // The store pages are deployment settings ("android_app_url", "ios_app_url").
    static std::string ANDROID_APP_URL();
    static std::string IOS_APP_URL();

    static constexpr int PLAYER_NAME_CHANGE_HARDCOIN_COST = 2;
    static constexpr float MINIMUM_PLAYER_CONDITION_TO_TRAIN = 20.0F;
    static constexpr int TOP_BAR_BASE_HEIGHT = 85;
    static constexpr int REFERENCE_RESOLUTION_HEIGHT = 1920;
    static constexpr int INVALID_PLAYER_ORDER_OUT_OF_FIELD = -10;

    // Page numbers run from 0 to 4 without gaps.
    static constexpr int SHOP_PAGE_NUMBER = 0;
    static constexpr int MARKET_PAGE_NUMBER = 1;
    static constexpr int HOME_PAGE_NUMBER = 2;
    static constexpr int SQUAD_PAGE_NUMBER = 3;
    static constexpr int CLUB_PAGE_NUMBER = 4;

    // Filled by position, so reordering the fields shifts the bounds to other bands.
    struct MoraleRanges {
        int VeryPoor;
        int Poor;
        int Good;
        int VeryGood;
        int Superb;
    };

    static const MoraleRanges MORALE_MIN_RANGES;
    static const MoraleRanges MORALE_MAX_RANGES;

    static const std::vector<std::string>& ALLOWED_COUNTRIES();
};
