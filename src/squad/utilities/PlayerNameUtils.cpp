/*
 * Splits stored names at their first comma and shortens the parts for display. The short and plate
 * forms both go through CropString, which counts and cuts whole UTF-8 characters.
 */
#include "squad/utilities/PlayerNameUtils.h"

#include "platform/gui/Utf8.h"

#include <algorithm>

using platform::gui::Utf8;

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string PlayerNameUtils::GetPlayerNameShort(std::string_view playerName)
{
    const auto comma = playerName.find(',');
    if (comma == std::string_view::npos) return CropString(playerName, MAX_ALLOWED_CHARACTERS_SHORT_NAME);
    const std::string surname = CropString(playerName.substr(0, comma), MAX_ALLOWED_CHARACTERS_SHORT_NAME);
    std::string_view firstName = playerName.substr(comma + 1);
    while (!firstName.empty() && IsBlank(firstName.front())) firstName.remove_prefix(1);
    // A name such as "Lopez, " has nothing left once the blanks are gone, so no initial is put in
    // front.
    if (firstName.empty()) return surname;
    std::size_t index = 0;
    std::string initial;
    // Takes a whole character rather than a byte, so an accented initial survives.
    Utf8::Append(initial, Utf8::Next(firstName, index));
    return initial + ". " + surname;
}

std::string PlayerNameUtils::GetPlayerNameForPlate(std::string_view playerName)
{
    if (playerName.empty()) return std::string();
    // Without a comma, find gives npos and substr then takes the whole name.
    return CropString(playerName.substr(0, playerName.find(',')), MAX_ALLOWED_CHARACTERS_PLATE);
}

std::array<std::string, 2> PlayerNameUtils::GetPlayerNameAndSurname(std::string_view playerName)
{
    const auto comma = playerName.find(',');
    if (comma == std::string_view::npos) return {std::string(playerName), std::string(playerName)};
    return {std::string(playerName.substr(comma + 1)), std::string(playerName.substr(0, comma))};
}

std::string PlayerNameUtils::CropString(std::string_view value, int maxAllowedCharacters)
{
    // A negative limit means no cropping.
    if (maxAllowedCharacters < 0 || Utf8::Length(value) <= static_cast<std::size_t>(maxAllowedCharacters)) {
        return std::string(value);
    }
    // Three places are kept for the dots. With a limit of 10, "Christensen" has 11 characters,
    // keeps 7 and becomes "Christe...", again 10 long.
    const int kept = std::max(maxAllowedCharacters - 3, 0);
    std::size_t end = 0;
    // Each step moves the end past one full character, so the cut cannot split a multi-byte one.
    for (int i = 0; i < kept; ++i) Utf8::Next(value, end);
    std::string cropped(value.substr(0, end));
    // At a limit of 10, "Garcia Lopez" is cut to "Garcia " and returned like that, with its
    // trailing blank.
    if (!cropped.empty() && IsBlank(cropped.back())) return cropped;
    return cropped + "...";
}
