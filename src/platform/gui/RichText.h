#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace platform::gui {

// Markup of labels: <b>, <color=#RRGGBB> or <color=#RRGGBBAA>, <size=N> (each closed by its
// </...> tag, nesting allowed) and <sprite name=X> or <sprite name="X">. Anything else that
// looks like a tag, and a closing tag with nothing open, stays in the text as written.
class RichText {
public:
    struct Run {
        std::string text;
        bool bold = false;
        std::optional<render::Color> color;
        std::optional<float> size;
        // Set for an inline sprite; `text` is then empty.
        std::string sprite;

        bool IsSprite() const { return !sprite.empty(); }
        friend bool operator==(const Run&, const Run&) = default;
    };

    static std::vector<Run> Parse(std::string_view markup);
    // The text without its markup: sprites drop out.
    static std::string PlainText(std::string_view markup);
};

} // namespace platform::gui
