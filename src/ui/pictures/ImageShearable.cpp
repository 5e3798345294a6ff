/*
 * Draws an image as a quad whose corners are shifted along the rectangle's own axes. Draw derives
 * the world length of one local unit from the world corners, offsets each corner by the shear and
 * passes the result on in pixels.
 */
#include "ui/pictures/ImageShearable.h"

#include "platform/gui/DrawContext.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Quad.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRegistry.h"

using platform::math::Vec2;
using platform::render::Quad;

void ImageShearable::Draw(platform::gui::DrawContext& context)
{
    platform::gui::RectTransform* rect = Rect();
    if (!rect) return;
    const platform::render::Color tint = color.Faded(context.alpha);
    const platform::math::Rect local = rect->GetRect();
    // Leaving on an empty rectangle also keeps the divisions by width and height below from
    // dividing by zero.
    if (tint.a == 0 || local.width <= 0.0f || local.height <= 0.0f) return;
    // The shear is in the rectangle's own units; its corners, in the world, give the axes.
    const Quad world = rect->WorldQuad();
    const Vec2 across = (world.corners[1] - world.corners[0]) * (1.0f / local.width);
    const Vec2 up = (world.corners[3] - world.corners[0]) * (1.0f / local.height);
    const Vec2 sx = across * shearAmount.x;
    const Vec2 sy = up * shearAmount.y;
    Quad sheared = world;
    // Corners run bottom left, bottom right, top right, top left. A shear x of 5 moves the bottom
    // pair 5 units left and the top pair 5 right, so the edges end up 10 apart.
    sheared.corners[0] = world.corners[0] - sx - sy;
    sheared.corners[1] = world.corners[1] - sx + sy;
    sheared.corners[2] = world.corners[2] + sx + sy;
    sheared.corners[3] = world.corners[3] + sx - sy;
    const Quad pixels = context.ToPixels(sheared);
    if (sprite.empty()) {
        context.renderer.FillQuad(pixels, tint);
    } else {
        platform::render::SpriteRegistry::Shared().Draw(sprite, context.renderer, pixels, tint);
    }
}
