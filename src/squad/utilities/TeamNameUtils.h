#pragma once

#include <string>
#include <string_view>

// Club names cropped for display; lengths count characters, not bytes.
class TeamNameUtils {
public:
    static constexpr int MAX_ALLOWED_CHARACTERS = 13;
    static constexpr int MAX_LONG_ALLOWED_CHARACTERS = 20;

    static std::string GetTeamName(std::string_view teamName, bool longNameAllowed);
    // The same cut as for player names.
    static std::string CropString(std::string_view value, int maxAllowedCharacters);
};
