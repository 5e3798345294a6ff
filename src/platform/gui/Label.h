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

private:
    TextLayout::Settings Settings() const;

    std::string text;
    TextLayout cached;
    std::string cachedText;
    TextLayout::Settings cachedSettings;
    math::Vec2 cachedBox{-1.0f, -1.0f};
    bool cachedValid = false;
    // The layout pass asks every frame; measuring is the expensive part.
    math::Vec2 preferred;
    std::string preferredText;
    TextLayout::Settings preferredSettings;
    bool preferredValid = false;
};

} // namespace platform::gui
