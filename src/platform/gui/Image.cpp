/*
 * Draws a sprite or plain box into the widget's rectangle, first turning that rectangle into a
 * pixel quad and fading the tint by the context's alpha. The material's shader name picks a
 * variant: concentric circles replace the picture, greyscale alters the tint, and scroll reveal
 * hides the upper part. Partial fills are made with clip rectangles, except the radial one, which
 * is built from triangles. Clips nest on the renderer, so a path that pushes one has to pop it
 * before it returns.
 */
#include "platform/gui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gui/DrawContext.h"
#include "platform/gui/Material.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePainter.h"
#include "platform/render/SpriteRegistry.h"

namespace platform::gui {

using math::Vec2;
using render::Quad;

namespace {

// The largest part of the quad with the sprite's aspect, centred.
Quad FitAspect(const Quad& quad, float aspect)
{
    // Corner 0 is the shared origin: corner 1 lies along the width and corner 3 along the height.
    // Measuring edge lengths rather than coordinate differences keeps the sizes right for a
    // rotated quad.
    float width = std::hypot(quad.corners[1].x - quad.corners[0].x, quad.corners[1].y - quad.corners[0].y);
    float height = std::hypot(quad.corners[3].x - quad.corners[0].x, quad.corners[3].y - quad.corners[0].y);
    // A flat quad is handed back as it is, which also keeps the divisions below away from zero.
    if (width <= 0.0f || height <= 0.0f) return quad;
    // Too wide, so equal strips come off left and right. A 200 by 100 quad with aspect 1 gives u =
    // (1 - 100 / 200) / 2 = 0.25, and the part from 0.25 to 0.75 is 100 wide.
    if (width / height > aspect) {
        float u = (1.0f - aspect * height / width) * 0.5f;
        return quad.Sub(u, 0.0f, 1.0f - u, 1.0f);
    }
    float v = (1.0f - width / aspect / height) * 0.5f;
    return quad.Sub(0.0f, v, 1.0f, 1.0f - v);
}

// Approximates the pie by a fan: point 0 is the centre, the rest lie on the rim. The step count
// grows with the amount, so a quarter takes 12 steps and 13 rim points, and at least one step is
// made however small the amount.
void DrawPie(render::Renderer& renderer, const Quad& quad, float amount, render::Color color)
{
    constexpr int SEGMENTS = 48;
    int steps = std::max(1, int(std::ceil(SEGMENTS * amount)));
    std::vector<math::Vec2> fan;
    fan.push_back(quad.At(0.5f, 0.5f));
    for (int i = 0; i <= steps; ++i) {
        float t = 2.0f * std::numbers::pi_v<float> * amount * float(i) / float(steps);
        // Sine for x and cosine for y start the angle at the top and turn it clockwise.
        fan.push_back(quad.At(0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)));
    }
    // Drawn as thin triangles so a fill of more than half stays convex piece by piece.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        // The rim points run clockwise, so the last two are swapped to give each triangle the
        // opposite winding.
        math::Vec2 triangle[3] = {fan[0], fan[i + 1], fan[i]};
        renderer.FillPolygon(triangle, color);
    }
}

// Three rings spread from the centre as the step grows and fade out towards its end; an ease
// that overshoots may take the step a little past 1.
void DrawConcentricCircles(render::Renderer& renderer, const Quad& quad, float step, render::Color tint)
{
    // At step 0.6 the outer radii are 0.1, 0.2 and 0.3 of the quad, and the fade is 1.2 - 0.6 =
    // 0.6. The fade reaches zero exactly at the upper clamp of 1.2.
    step = std::clamp(step, 0.0f, 1.2f);
    if (step <= 0.0f) return;
    render::ShapePainter painter(renderer, quad, tint);
    const float fade = std::clamp(1.2f - step, 0.0f, 1.0f);
    for (int ring = 1; ring <= 3; ++ring) {
        const float outer = 0.5f * step * float(ring) / 3.0f;
        const float width = 0.04f + 0.02f * float(ring);
        // While a ring's radius is still smaller than its width, the inner radius is held at zero
        // and the ring is a full disc.
        painter.Ring(0.5f, 0.5f, outer, std::max(0.0f, outer - width), render::WHITE.Faded(fade));
    }
}

// Weighs the channels 30, 59 and 11 out of 100, then darkens to seven tenths, in whole numbers:
// white gives 255 * 7 / 10 = 178. Alpha is kept, so fading still works.
render::Color Greyed(render::Color tint)
{
    const auto grey = std::uint8_t((tint.r * 30 + tint.g * 59 + tint.b * 11) / 100 * 7 / 10);
    return {grey, grey, grey, tint.a};
}

} // namespace

void Image::Draw(DrawContext& context)
{
    RectTransform* rect = Rect();
    if (!rect) return;
    render::Color tint = color.Faded(context.alpha);
    if (tint.a == 0) return;
    Quad quad = context.ToPixels(rect->WorldQuad());
    const std::string_view shader = material ? std::string_view(material->Shader()) : std::string_view();
    if (shader == Material::CONCENTRIC_CIRCLES) {
        DrawConcentricCircles(context.renderer, quad, material->GetFloat("_AnimationStep"), tint);
        return;
    }
    if (shader == Material::GRAYSCALE) tint = Greyed(tint);
    // The revealed part grows from the bottom.
    const float hidden
        = shader == Material::SCROLL_REVEAL ? std::clamp(material->GetFloat("_ScrollY"), 0.0f, 1.0f) : 0.0f;
    if (hidden >= 1.0f) return;
    auto& sprites = render::SpriteRegistry::Shared();
    // Fitted before the clips are worked out, so the reveal and the fill are fractions of the
    // picture and not of the whole rectangle.
    if (preserveAspect && !sprite.empty()) quad = FitAspect(quad, sprites.Aspect(sprite));
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Without a fill method the fill amount is ignored, even at zero.
    if (fillMethod != FillMethod::NONE && amount <= 0.0f) return;

    if (hidden > 0.0f) context.renderer.PushClip(quad.Sub(0.0f, 0.0f, 1.0f, 1.0f - hidden).Bounds());
    if (fillMethod == FillMethod::RADIAL_360 && amount < 1.0f) {
        DrawPie(context.renderer, quad, amount, tint);
        if (hidden > 0.0f) context.renderer.PopClip();
        return;
    }
    bool clipped = (fillMethod == FillMethod::HORIZONTAL || fillMethod == FillMethod::VERTICAL) && amount < 1.0f;
    if (clipped) {
        // Filling from the end shifts the window: an amount of 0.3 shows 0.7 to 1 instead of 0 to
        // 0.3. The picture is still drawn over the full quad, so it is cut and not squeezed.
        float from = fillFromEnd ? 1.0f - amount : 0.0f;
        Quad part = fillMethod == FillMethod::HORIZONTAL ? quad.Sub(from, 0.0f, from + amount, 1.0f)
                                                         : quad.Sub(0.0f, from, 1.0f, from + amount);
        context.renderer.PushClip(part.Bounds());
    }
    if (sprite.empty()) {
        context.renderer.FillQuad(quad, tint);
    } else {
        sprites.Draw(sprite, context.renderer, quad, tint);
    }
    // Popped in the reverse of the order they were pushed: the fill's clip first, then the
    // reveal's.
    if (clipped) context.renderer.PopClip();
    if (hidden > 0.0f) context.renderer.PopClip();
}

} // namespace platform::gui
