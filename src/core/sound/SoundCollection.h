#pragma once

#include "core/sound/SoundDefinition.h"

#include <map>
#include <string>
#include <vector>

// Every sound of the game by key.
class SoundCollection {
public:
    std::map<std::string, SoundDefinition> Definitions;

    std::vector<std::string> GetKeysAvailable() const;
};
