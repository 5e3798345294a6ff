#pragma once

#include <string>

#include "platform/gui/Graphic.h"

namespace platform::gui {

// A sprite by name (a plain box of its colour when the name is empty), tinted by its colour.
class Image : public Graphic {
public:
    enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL_360 };

    Image() = default;
    explicit Image(std::string sprite, render::Color tint = render::WHITE) : sprite(std::move(sprite)) { color = tint; }

    std::string sprite;
    FillMethod fillMethod = FillMethod::NONE;
    // 0 to 1 of the picture shown; horizontal fills grow from the left, vertical from the
    // bottom (or the other side when `fillFromEnd`), radial clockwise from the top.
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
    bool preserveAspect = false;

    void Draw(DrawContext& context) override;
};

} // namespace platform::gui
