#pragma once

#include <string>
#include <utility>

// A localization key chosen for a component's fixed label text.
struct LocalizationKey {
    std::string key;

    LocalizationKey() = default;
    LocalizationKey(std::string key) // NOLINT(google-explicit-constructor): a key is written as its text
        : key(std::move(key))
    {}
    LocalizationKey(const char* key) : key(key) {}
    operator const std::string&() const { return key; } // NOLINT(google-explicit-constructor)
};
