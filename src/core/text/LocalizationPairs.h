#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The translation table of one language: key to text, keys case-sensitive.
struct LocalizationPairs {
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    Table Translations;
};
