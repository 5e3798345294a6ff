#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Alignment.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/FontSpec.h"

namespace platform::render {
class Fonts;
}

namespace platform::gui {

// Lays a label's text out in its box: words wrapped at spaces, lines aligned, and text that
// does not fit cut at the last character that leaves room for "...".
class TextLayout {
public:
    struct Settings {
        float fontSize = 32.0f;
        render::Color color = render::BLACK;
        bool bold = false;
        Alignment alignment = Alignment::UPPER_LEFT;
        bool wrap = true;
        bool ellipsis = true;
        bool rich = true;
    };
    // One piece of one line; x and y are the top-left corner from the box's top-left, y down.
    struct Piece {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        std::string text;
        render::FontSpec font;
        render::Color color;
        std::string sprite;
    };

    static TextLayout Build(std::string_view text, const Settings& settings, math::Vec2 box, render::Fonts& fonts);
    // The size the text takes on unbroken lines.
    static math::Vec2 Preferred(std::string_view text, const Settings& settings, render::Fonts& fonts);

    std::vector<Piece> pieces;
    int lineCount = 0;
    bool truncated = false;
    math::Vec2 extent;
};

} // namespace platform::gui
