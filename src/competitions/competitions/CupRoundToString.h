#pragma once

#include <array>
#include <string>
#include <string_view>

// Cup rounds 1 (64 clubs) to 6 (the final) and the suffixes of their localization keys.
class CupRoundToString {
public:
    static constexpr std::array<std::string_view, 7> roundToLocalizationKeys{"0", "64", "32", "16", "8", "4", "2"};

    // Empty for a round outside the table.
    static std::string GetLocalizationKeyForCupRound(int round, std::string_view localizationKeyPrefix);
    static constexpr int GetMaximumPossibleRound() { return 6; }
};
