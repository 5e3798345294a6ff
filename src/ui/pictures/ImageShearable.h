#pragma once

#include "platform/gui/Image.h"
#include "platform/math/Vec2.h"

// A picture drawn leaning: its top edge moves by the shear's x to the right and its bottom edge as
// far to the left; the shear's y lifts the right edge and lowers the left one. Fill modes do not
// apply to it.
class ImageShearable : public platform::gui::Image {
public:
    using Image::Image;

    platform::math::Vec2 shearAmount{};

    void Draw(platform::gui::DrawContext& context) override;
};
