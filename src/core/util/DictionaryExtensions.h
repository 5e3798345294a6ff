#pragma once

#include <map>
#include <string>

// A flat JSON-like text of a text map, for keys and values without double quotes.
class DictionaryExtensions {
public:
    static std::string ToJson(const std::map<std::string, std::string>& dic);
    // Reads what ToJson writes; returns false, with the map holding what was read so far, when
    // the text ends in the middle of a pair.
    static bool FromJson(std::map<std::string, std::string>& dic, const std::string& json);
};
