/*
 * Builds a cup round's localization key from a prefix and a table suffix: round 3 with "cup_"
 * gives "cup_16".
 */
#include "competitions/competitions/CupRoundToString.h"

std::string CupRoundToString::GetLocalizationKeyForCupRound(int round, std::string_view localizationKeyPrefix)
{
    if (round < 0 || round >= static_cast<int>(roundToLocalizationKeys.size())) {
        return {};
    }
    return std::string(localizationKeyPrefix) + std::string(roundToLocalizationKeys[static_cast<std::size_t>(round)]);
}
