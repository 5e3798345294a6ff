#pragma once

#include "platform/math/Vec2.h"
#include "platform/render/Quad.h"

namespace platform::render {
class Renderer;
}

namespace platform::gui {

// What a graphic draws with: the renderer, the canvas-group alpha of its place in the tree,
// and the flip from screen points (y up) to the renderer's pixels (y down).
struct DrawContext {
    render::Renderer& renderer;
    float screenHeight = 0.0f;
    float alpha = 1.0f;

    math::Vec2 ToPixels(math::Vec2 screen) const { return {screen.x, screenHeight - screen.y}; }
    render::Quad ToPixels(const render::Quad& screen) const
    {
        return {{ToPixels(screen.corners[0]), ToPixels(screen.corners[1]), ToPixels(screen.corners[2]),
            ToPixels(screen.corners[3])}};
    }
};

} // namespace platform::gui
