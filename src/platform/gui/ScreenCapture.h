#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Bind.h"

namespace platform::render {
class Image;
class Renderer;
} // namespace platform::render

namespace platform::gui {

// One wish for the pixels of the next frame once it is fully drawn.
struct FrameCapture {
    engine::Owner owner;
    std::function<void(const render::Image&)> done;
};

// Reads the screen at the end of a frame, after every canvas is drawn: what a blurred background
// is made from. Without a screen to draw on, wishes wait.
class ScreenCapture {
public:
    // `done` runs once, on the main thread, unless its owner is gone by then.
    static void AtEndOfFrame(engine::Owner owner, std::function<void(const render::Image&)> done);
    static bool Pending();
    // Called by whoever draws, right after the frame is drawn: hands one capture to every wish.
    static void Deliver(render::Renderer& renderer);
};

} // namespace platform::gui
