/*
 * Chooses the limit, 20 characters for long names and 13 otherwise, and leaves the cut itself to
 * PlayerNameUtils.
 */
#include "squad/utilities/TeamNameUtils.h"

#include "squad/utilities/PlayerNameUtils.h"

std::string TeamNameUtils::GetTeamName(std::string_view teamName, bool longNameAllowed)
{
    return CropString(teamName, longNameAllowed ? MAX_LONG_ALLOWED_CHARACTERS : MAX_ALLOWED_CHARACTERS);
}

std::string TeamNameUtils::CropString(std::string_view value, int maxAllowedCharacters)
{
    return PlayerNameUtils::CropString(value, maxAllowedCharacters);
}
