#pragma once

#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/Renderer.h"

namespace platform::render {

class Fonts;

// Draws through SDL2: into a window for a person, or into a memory surface with SDL's software
// renderer when there is no display (screenshots for tests and headless machines).
//
// A window keeps the shape it was opened with: the frame is the largest rectangle of that aspect
// in the middle of the window's drawable pixels (black bands beside it), so a resized window or a
// screen of more pixels per point draws the same picture larger.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    // A resizable, high-DPI window of `width` x `height` points, made smaller in that aspect where
    // the screen's usable area is smaller. Fails when SDL cannot give a window, or gives one that
    // shows nothing (its "offscreen" and "dummy" drivers, which it may choose when the display
    // does not answer).
    static Result<std::unique_ptr<SdlRenderer>> OpenWindow(const std::string& title, int width, int height);
    static Result<std::unique_ptr<SdlRenderer>> OpenOffscreen(int width, int height);
    // Whether SDL's video driver of this name puts a window on a screen.
    static bool ShowsWindows(std::string_view driver);

    bool HasWindow() const;
    // The video driver's name ("x11", "wayland"); empty off-screen.
    std::string VideoDriver() const;
    // The display's refresh rate in frames per second, 0 when unknown or off-screen.
    int RefreshRate() const;
    // The window's size in the points its input events use (pixels off-screen).
    math::Vec2 WindowSize() const;
    // A point of the window, in its points from the top-left, as a pixel of the frame from its
    // top-left; outside the frame's size in the bands beside it.
    math::Vec2 WindowToFrame(math::Vec2 point) const;

    math::Vec2 PixelSize() const override;
    void BeginFrame(Color clear) override;
    void FillPolygon(std::span<const math::Vec2> points, Color color) override;
    void DrawImage(const Image& image, const Quad& where, Color tint) override;
    void DrawText(std::string_view utf8, FontSpec font, math::Vec2 topLeft, Color color) override;
    void PushClip(const math::Rect& pixels) override;
    void PopClip() override;
    void EndFrame() override;
    Image Capture() override;

private:
    struct State;
    explicit SdlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

} // namespace platform::render
