/*
 * Resolves a colour text in three steps: short hex forms are widened, the result is tried as hex,
 * and what fails is looked up as a colour name in lower case. A text that matches nothing gives
 * black, so the caller gets no sign of a bad input.
 */
#include "core/util/ColorUtils.h"

#include <algorithm>
#include <string>
#include <unordered_map>

using platform::render::Color;

Color ColorUtils::GetColorFromRGB(std::string_view rgbColor)
{
    std::string text(rgbColor);
    // The length alone would also let in names such as "blue" or "green", hence the test for "#".
    if (text.size() == 4 || text.size() == 5) {
        if (text.front() == '#') {
            // "#RGB" and "#RGBA" double each digit.
            std::string wide = "#";
            // "#F80" becomes "#FF8800", and "#F80C" becomes "#FF8800CC".
            for (std::size_t i = 1; i < text.size(); ++i) {
                wide.append(2, text[i]);
            }
            text = wide;
        }
    }
    if (const auto color = Color::FromHex(text)) {
        return *color;
    }
    // Names match in any letter case. The lambda takes unsigned char because std::tolower is
    // undefined for negative values.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Built once, on the first call that gets past the hex attempt. Keys must be lower case to be
    // found.
    static const std::unordered_map<std::string, Color> names{
        {"red", Color::Rgb(0xFF0000)},
        {"cyan", Color::Rgb(0x00FFFF)},
        {"blue", Color::Rgb(0x0000FF)},
        {"darkblue", Color::Rgb(0x0000A0)},
        {"lightblue", Color::Rgb(0xADD8E6)},
        {"purple", Color::Rgb(0x800080)},
        {"yellow", Color::Rgb(0xFFFF00)},
        {"lime", Color::Rgb(0x00FF00)},
        {"fuchsia", Color::Rgb(0xFF00FF)},
        {"white", Color::Rgb(0xFFFFFF)},
        {"silver", Color::Rgb(0xC0C0C0)},
        {"grey", Color::Rgb(0x808080)},
        {"gray", Color::Rgb(0x808080)},
        {"black", Color::Rgb(0x000000)},
        {"orange", Color::Rgb(0xFFA500)},
        {"brown", Color::Rgb(0xA52A2A)},
        {"maroon", Color::Rgb(0x800000)},
        {"green", Color::Rgb(0x008000)},
        {"olive", Color::Rgb(0x808000)},
        {"navy", Color::Rgb(0x000080)},
        {"teal", Color::Rgb(0x008080)},
        {"aqua", Color::Rgb(0x00FFFF)},
        {"magenta", Color::Rgb(0xFF00FF)},
    };
    const auto found = names.find(text);
    return found != names.end() ? found->second : platform::render::BLACK;
}
