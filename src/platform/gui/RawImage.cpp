/*
 * Draws the texture over the rectangle's four world corners, so rotation and scale carry through.
 * Nothing is drawn without a rectangle, with an empty image or at zero alpha.
 */
#include "platform/gui/RawImage.h"

#include "platform/gui/DrawContext.h"
#include "platform/gui/RectTransform.h"
#include "platform/render/Renderer.h"

namespace platform::gui {

void RawImage::Draw(DrawContext& context)
{
    RectTransform* rect = Rect();
    if (!rect || !texture || texture->Empty()) return;
    render::Color tint = color.Faded(context.alpha);
    if (tint.a == 0) return;
    context.renderer.DrawImage(*texture, context.ToPixels(rect->WorldQuad()), tint);
}

} // namespace platform::gui
