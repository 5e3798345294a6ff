/*
 * Pairs each palette colour with its spelling in JSON. PlayerModel passes this table for the
 * jersey and crest colours in both directions, so changing a string here changes what is accepted
 * and what is sent.
 */
#include "squad/models/CustomizationColor.h"

#include "platform/json/EnumNames.h"

const platform::json::EnumNames<CustomizationColor>& CustomizationColorNames()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and static initialisation order does not matter.
    static const platform::json::EnumNames<CustomizationColor> names{
        {CustomizationColor::WHITE, "WHITE"},
        {CustomizationColor::YELLOW, "YELLOW"},
        {CustomizationColor::LIGHT_ORANGE, "LIGHT_ORANGE"},
        {CustomizationColor::DARK_ORANGE, "DARK_ORANGE"},
        {CustomizationColor::RED, "RED"},
        {CustomizationColor::DARK_RED, "DARK_RED"},
        {CustomizationColor::PURPLE, "PURPLE"},
        {CustomizationColor::BLUE, "BLUE"},
        {CustomizationColor::DARK_BLUE, "DARK_BLUE"},
        {CustomizationColor::GREY_BLUE, "GREY_BLUE"},
        {CustomizationColor::SKY_BLUE, "SKY_BLUE"},
        {CustomizationColor::PINK, "PINK"},
        {CustomizationColor::GREEN, "GREEN"},
        {CustomizationColor::DARK_GREEN, "DARK_GREEN"},
        {CustomizationColor::GREY, "GREY"},
        {CustomizationColor::BLACK, "BLACK"},
    };
    return names;
}
