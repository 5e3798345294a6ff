#pragma once

#include <memory>

#include "platform/gui/Graphic.h"

namespace platform::render {
class Image;
}

namespace platform::gui {

// A picture held in memory (a download, a screen capture), stretched over the rectangle.
class RawImage : public Graphic {
public:
    std::shared_ptr<const render::Image> texture;

    void Draw(DrawContext& context) override;
};

} // namespace platform::gui
