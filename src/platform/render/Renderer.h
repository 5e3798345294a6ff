#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/Color.h"
#include "platform/render/FontSpec.h"
#include "platform/render/Image.h"
#include "platform/render/Quad.h"

namespace platform::render {

// Draws one frame in pixel space (origin top-left, y downwards). Widgets and sprite drawers
// speak only to this interface; a backend decides where the pixels go.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual math::Vec2 PixelSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    // A convex polygon, corners in order.
    virtual void FillPolygon(std::span<const math::Vec2> points, Color color) = 0;
    virtual void DrawImage(const Image& image, const Quad& where, Color tint) = 0;
    // One line of text with its top-left corner at `topLeft`.
    virtual void DrawText(std::string_view utf8, FontSpec font, math::Vec2 topLeft, Color color) = 0;
    // Clips are nested: each one narrows the one before.
    virtual void PushClip(const math::Rect& pixels) = 0;
    virtual void PopClip() = 0;
    // Shows the frame where there is something to show it on.
    virtual void EndFrame() = 0;
    // The pixels drawn since BeginFrame.
    virtual Image Capture() = 0;

    void FillQuad(const Quad& quad, Color color) { FillPolygon(quad.corners, color); }
    void FillRect(const math::Rect& pixels, Color color) { FillQuad(Quad::FromRect(pixels), color); }
    platform::Result<> SaveScreenshot(const std::string& path) { return Capture().SavePng(path); }
};

} // namespace platform::render
