#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::render {

// Draws nothing and remembers what it was asked to draw, for tests that look at the calls.
class NullRenderer : public Renderer {
public:
    enum class Kind { POLYGON, IMAGE, TEXT };
    struct Command {
        Kind kind;
        math::Rect bounds;
        Color color;
        std::string text;
        math::Rect clip;
    };

    explicit NullRenderer(math::Vec2 size = {1080, 1920}) : size(size) {}

    math::Vec2 PixelSize() const override { return size; }
    void BeginFrame(Color clear) override;
    void FillPolygon(std::span<const math::Vec2> points, Color color) override;
    void DrawImage(const Image& image, const Quad& where, Color tint) override;
    void DrawText(std::string_view utf8, FontSpec font, math::Vec2 topLeft, Color color) override;
    void PushClip(const math::Rect& pixels) override;
    void PopClip() override;
    void EndFrame() override { ++framesEnded; }
    Image Capture() override { return Image(int(size.x), int(size.y)); }

    // When off, commands are counted but not kept: benchmarks run many frames.
    bool recording = true;
    std::vector<Command> commands;
    int commandCount = 0;
    int framesEnded = 0;

private:
    void Add(Kind kind, math::Rect bounds, Color color, std::string text);

    math::Vec2 size;
    std::vector<math::Rect> clips;
};

} // namespace platform::render
