#include "platform/gui/UiPainter.h"

#include "platform/gui/DrawContext.h"
#include "platform/gui/Graphic.h"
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
        context.alpha = alpha;
        graphic.Draw(context);
    }

    void EnterMask(Mask& mask) override
    {
        auto rect = mask.GetComponent<RectTransform>();
        context.renderer.PushClip(rect ? context.ToPixels(rect->WorldQuad()).Bounds() : render::Rect{});
    }

    void LeaveMask(Mask&) override { context.renderer.PopClip(); }

private:
    DrawContext context;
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
