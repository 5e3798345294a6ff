/*
 * Ties each currency to its JSON name in one table, built on the first call and shared by later
 * callers.
 */
#include "core/economy/EconomyItem.h"

#include "platform/json/EnumNames.h"

const platform::json::EnumNames<EconomyItem>& EconomyItemNames()
{
    // Being local to the function, it is ready even for callers that run during static
    // initialization.
    static const platform::json::EnumNames<EconomyItem> names{
        {EconomyItem::HARD_COIN, "HARD_COIN"},
        {EconomyItem::SOFT_COIN, "SOFT_COIN"},
        {EconomyItem::CONSUMIBLE_INJURY, "CONSUMIBLE_INJURY"},
        {EconomyItem::CONSUMIBLE_MORALE, "CONSUMIBLE_MORALE"},
        {EconomyItem::CONSUMIBLE_CONDITION, "CONSUMIBLE_CONDITION"},
    };
    return names;
}
