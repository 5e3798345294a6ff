#pragma once

#include <array>
#include <string>
#include <string_view>

// Display forms of player names, which are stored as the surname, a comma and the first name;
// a name without a comma is used whole. Lengths count characters, not bytes.
class PlayerNameUtils {
public:
    static constexpr int MAX_ALLOWED_CHARACTERS_PLATE = 10;
    static constexpr int MAX_ALLOWED_CHARACTERS_SHORT_NAME = 11;

    // The surname, cropped for a plate; an empty name stays empty.
    static std::string GetPlayerNameForPlate(std::string_view playerName);
    // {first name, surname}; the first name keeps the blank after the comma. A name without a
    // comma is both.
    static std::array<std::string, 2> GetPlayerNameAndSurname(std::string_view playerName);

    // "Lopez Garcia, Mario" reads "M. Lopez Ga...": the first name's initial and the cropped
    // surname; without a first name, the cropped surname alone.
    static std::string GetPlayerNameShort(std::string_view playerName);
    // The value itself when short enough; else its first characters and "...", or without the
    // dots where the cut ends on a blank.
    static std::string CropString(std::string_view value, int maxAllowedCharacters);
};
