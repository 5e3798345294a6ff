#pragma once

#include <string>

#include "platform/gui/Graphic.h"
#include "platform/gui/TextLayout.h"

namespace platform::gui {

// Text in the widget's rectangle: plain or with markup (bold, colour, size and inline sprite
// tags), aligned, wrapped at spaces, and cut with "..." where it does not fit.
class Label : public Graphic {
public:
    Label();
    explicit Label(std::string text, float fontSize = 32.0f, render::Color color = render::BLACK);

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    float fontSize = 32.0f;
    bool bold = false;
    Alignment alignment = Alignment::UPPER_LEFT;
    bool wrap = true;
    // Off lets the text run past the rectangle instead of cutting it.
    bool ellipsis = true;
    bool richText = true;

    void Draw(DrawContext& context) override;
    // The lines as placed for the current rectangle.
    const TextLayout& Layout();
    // The size of the text on unbroken lines.
    math::Vec2 PreferredSize();
    // The height of all its lines when wrapped at `width`, nothing cut.
    float PreferredHeight(float width);

private:
    // What a cached result was computed from: the layout pass asks every frame, and measuring
    // is the expensive part.
    struct CacheKey {
        std::string text;
        TextLayout::Settings settings;
        math::Vec2 box{-1.0f, -1.0f};
        bool valid = false;
        // Whether the result must be computed again; takes the new key.
        bool Renew(const std::string& text, const TextLayout::Settings& settings, math::Vec2 box);
    };

    TextLayout::Settings Settings() const;

    std::string text;
    TextLayout cached;
    CacheKey cachedKey;
    math::Vec2 preferred;
    CacheKey preferredKey;
    float wrappedHeight = 0.0f;
    CacheKey wrappedKey;
};

} // namespace platform::gui
