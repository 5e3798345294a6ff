#pragma once

#include <string>
#include <string_view>

// The current language's text of a key, or the default when no table is loaded yet.
class LocalizedText {
public:
    static std::string Get(std::string_view key, std::string_view defaultValue);
};
