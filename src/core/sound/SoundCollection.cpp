/*
 * Copies out the keys alone, in the map's ascending order.
 */
#include "core/sound/SoundCollection.h"

std::vector<std::string> SoundCollection::GetKeysAvailable() const
{
    std::vector<std::string> keys;
    keys.reserve(Definitions.size());
    for (const auto& [key, definition] : Definitions) keys.push_back(key);
    return keys;
}
