#pragma once

#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "platform/render/Renderer.h"

namespace platform::render {

class Fonts;

// Draws through SDL2: into a window for a person, or into a memory surface with SDL's software
// renderer when there is no display (screenshots for tests and headless machines).
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    // Fails when SDL cannot give a window (no display, for instance).
    static Result<std::unique_ptr<SdlRenderer>> OpenWindow(const std::string& title, int width, int height);
    static Result<std::unique_ptr<SdlRenderer>> OpenOffscreen(int width, int height);

    bool HasWindow() const;
    // The display's refresh rate in frames per second, 0 when unknown or off-screen.
    int RefreshRate() const;
    // The window's size in the points its input events use (pixels off-screen).
    math::Vec2 WindowSize() const;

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
