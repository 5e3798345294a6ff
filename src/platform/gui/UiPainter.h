#pragma once

#include "platform/render/Color.h"

namespace platform::render {
class Renderer;
}

namespace platform::gui {

// Draws every canvas into a renderer: sizes the screen to it, runs the layout pass, begins the
// frame and draws. The caller captures and ends the frame.
class UiPainter {
public:
    static void Paint(render::Renderer& renderer, render::Color background = render::BLACK);
};

} // namespace platform::gui
