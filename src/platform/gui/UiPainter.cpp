#include "platform/gui/UiPainter.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiWalker.h"
#include "platform/render/Renderer.h"

namespace platform::gui {

namespace {

class PaintWalker : public UiWalker {
public:
    explicit PaintWalker(render::Renderer& renderer) : context{renderer, renderer.PixelSize().y, 1.0f} {}

protected:
    bool Wanted() const override { return alpha > 0.0f; }

    void Visit(Graphic& graphic, bool maskGraphic) override
    {
        if (maskGraphic && !graphic.GetComponent<Mask>()->showMaskGraphic) return;
        // Rows scrolled out of a mask are skipped rather than clipped pixel by pixel. Text that
        // may run past its rectangle is always drawn.
        auto* label = dynamic_cast<Label*>(&graphic);
        if (!clips.empty() && (!label || label->ellipsis) && graphic.Rect()) {
            if (context.ToPixels(graphic.Rect()->WorldQuad()).Bounds().Intersect(clips.back()).Empty()) return;
        }
        context.alpha = alpha;
        graphic.Draw(context);
    }

    void EnterMask(Mask& mask) override
    {
        auto rect = mask.GetComponent<RectTransform>();
        math::Rect clip = rect ? context.ToPixels(rect->WorldQuad()).Bounds() : math::Rect{};
        clips.push_back(clips.empty() ? clip : clips.back().Intersect(clip));
        context.renderer.PushClip(clip);
    }

    void LeaveMask(Mask&) override
    {
        clips.pop_back();
        context.renderer.PopClip();
    }

private:
    DrawContext context;
    std::vector<math::Rect> clips;
};

} // namespace

void UiPainter::Paint(render::Renderer& renderer, render::Color background)
{
    Screen::SetSize(renderer.PixelSize());
    LayoutRebuilder::RebuildAll();
    renderer.BeginFrame(background);
    PaintWalker walker(renderer);
    walker.WalkAll();
}

} // namespace platform::gui
