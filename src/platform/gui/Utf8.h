#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::gui {

struct Utf8 {
    // The code point at `index`, moving `index` past it; a broken byte reads as U+FFFD.
    static char32_t Next(std::string_view text, std::size_t& index);
    static void Append(std::string& text, char32_t codePoint);
    // Removes the last code point.
    static void PopBack(std::string& text);
    static std::size_t Length(std::string_view text);
};

} // namespace platform::gui
