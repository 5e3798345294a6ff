/*
 * Stands in for a real renderer by turning each draw call into a bounding box with a colour and
 * the clip in force. Commands and their count belong to one frame and stay readable until the next
 * BeginFrame, while the count of ended frames runs on.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/render/Fonts.h"

namespace platform::render {

void NullRenderer::BeginFrame(Color)
{
    commands.clear();
    commandCount = 0;
    // Drops clips a previous frame pushed and did not pop.
    clips.clear();
}

void NullRenderer::FillPolygon(std::span<const math::Vec2> points, Color color)
{
    // An empty polygon is not even counted.
    if (points.empty()) return;
    math::Vec2 lo = points.front();
    math::Vec2 hi = points.front();
    for (math::Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Add(Kind::POLYGON, math::Rect::FromMinMax(lo, hi), color, {});
}

void NullRenderer::DrawImage(const Image&, const Quad& where, Color tint)
{
    Add(Kind::IMAGE, where.Bounds(), tint, {});
}

void NullRenderer::DrawText(std::string_view utf8, FontSpec font, math::Vec2 topLeft, Color color)
{
    math::Rect bounds{topLeft.x, topLeft.y, 0.0f, 0.0f};
    // Measuring needs the shared fonts, so it is skipped when the box would be thrown away.
    if (recording) {
        bounds.width = Fonts::Shared().Width(utf8, font);
        bounds.height = Fonts::Shared().LineHeight(font);
    }
    Add(Kind::TEXT, bounds, color, std::string(utf8));
}

void NullRenderer::PushClip(const math::Rect& pixels)
{
    // Each entry is already cut by the one below, so the top alone is the whole clip and popping
    // restores the previous one.
    clips.push_back(clips.empty() ? pixels : clips.back().Intersect(pixels));
}

void NullRenderer::PopClip()
{
    if (!clips.empty()) clips.pop_back();
}

void NullRenderer::Add(Kind kind, math::Rect bounds, Color color, std::string text)
{
    ++commandCount;
    if (!recording) return;
    // Without a pushed clip, the whole surface counts as the clip.
    math::Rect clip = clips.empty() ? math::Rect{0, 0, size.x, size.y} : clips.back();
    commands.push_back({kind, bounds, color, std::move(text), clip});
}

} // namespace platform::render
