#include "platform/gui/UiPainter.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/gui/DrawContext.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiWalker.h"
#include "platform/render/Renderer.h"

namespace platform::gui {

namespace {

// `graphic` as a T, or null: looked up among its object's components, whose types are known,
// which costs a fraction of a dynamic_cast asked of every graphic on the screen twice a frame.
template <typename T>
T* As(Graphic& graphic)
{
    T* found = nullptr;
    graphic.GetGameObject().VisitComponents<T>([&graphic, &found](T& component) {
        if (static_cast<Graphic*>(&component) != &graphic) return true;
        found = &component;
        return false;
    });
    return found;
}

// A box of pixels an opaque fill paints for certain, and the place in the drawing order after
// which nothing below it shows.
struct Cover {
    math::Rect pixels;
    std::size_t after = 0;
};

// An edge on a whole pixel is filled exactly; another may be rounded either way, so a pixel
// further in is taken.
float InFrom(float edge, float inwards)
{
    const float whole = std::floor(edge);
    if (whole == edge) return edge;
    return inwards > 0.0f ? whole + 2.0f : whole - 1.0f;
}

// An opaque plain box, which may hide what is drawn before it.
bool MayCover(Graphic& graphic, float alpha)
{
    const auto* image = As<Image>(graphic);
    if (!image || !image->sprite.empty() || image->material || image->color.a != 255 || alpha < 1.0f) return false;
    return image->fillMethod == Image::FillMethod::NONE || image->fillAmount >= 1.0f;
}

// What an opaque plain box in `quad` paints for certain, whatever the renderer's rounding.
std::optional<math::Rect> Covered(const render::Quad& quad)
{
    const math::Vec2* q = quad.corners;
    if (q[0].x != q[3].x || q[1].x != q[2].x || q[0].y != q[1].y || q[2].y != q[3].y) return {};
    const math::Rect bounds = quad.Bounds();
    return math::Rect::FromMinMax({InFrom(bounds.x, 1.0f), InFrom(bounds.y, 1.0f)},
        {InFrom(bounds.x + bounds.width, -1.0f), InFrom(bounds.y + bounds.height, -1.0f)});
}

bool Inside(const math::Rect& inner, const math::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

// Walks the tree twice: once to find the opaque boxes, then to draw what they leave visible.
// Graphics are counted in walking order, so the second walk knows which boxes come after each.
class PaintWalker : public UiWalker {
public:
    explicit PaintWalker(render::Renderer& renderer)
        : context{renderer, renderer.PixelSize().y, 1.0f},
          frame{0.0f, 0.0f, renderer.PixelSize().x, renderer.PixelSize().y}
    {}

    void Paint()
    {
        drawing = false;
        WalkAll();
        drawing = true;
        visited = 0;
        clips.clear();
        masks.clear();
        WalkAll();
    }

protected:
    bool Wanted() const override { return alpha > 0.0f; }

    void Visit(Graphic& graphic, bool maskGraphic) override
    {
        const std::size_t index = visited++;
        if (maskGraphic && !graphic.GetComponent<Mask>()->showMaskGraphic) return;
        // The first walk places only what may cover.
        if (!drawing && !MayCover(graphic, alpha)) return;
        RectTransform* rect = graphic.Rect();
        if (!rect) {
            if (drawing) Draw(graphic);
            return;
        }
        const render::Quad quad = context.ToPixels(rect->WorldQuad());
        const math::Rect visible = clips.empty() ? frame : clips.back();
        if (!drawing) {
            if (auto covered = Covered(quad)) {
                const math::Rect cover = covered->Intersect(visible);
                if (!cover.Empty()) covers.push_back({cover, index});
            }
            return;
        }
        // Out of sight, or under an opaque box drawn later, it is skipped rather than drawn over.
        // Text that may run past its rectangle is hidden only by a box over the whole frame.
        auto* label = As<Label>(graphic);
        const bool bounded = !label || label->ellipsis;
        const math::Rect bounds = quad.Bounds();
        const math::Rect reach = math::Rect::FromMinMax({std::floor(bounds.x) - 1.0f, std::floor(bounds.y) - 1.0f},
            {std::ceil(bounds.x + bounds.width) + 1.0f, std::ceil(bounds.y + bounds.height) + 1.0f});
        // Even a box of no height fills a row of pixels.
        if (bounded && (masks.empty() ? reach.Intersect(frame) : bounds.Intersect(masks.back())).Empty()) return;
        for (auto it = covers.rbegin(); it != covers.rend() && it->after > index; ++it) {
            if (Inside(frame, it->pixels) || (bounded && Inside(reach, it->pixels))) return;
        }
        Draw(graphic);
    }

    void EnterMask(Mask& mask) override
    {
        auto rect = mask.GetComponent<RectTransform>();
        math::Rect clip = rect ? context.ToPixels(rect->WorldQuad()).Bounds() : math::Rect{};
        // What the renderer is told, to whole pixels outwards, which is what a box inside it fills.
        const math::Rect applied = math::Rect::FromMinMax({std::floor(clip.x), std::floor(clip.y)},
            {std::ceil(clip.x + clip.width), std::ceil(clip.y + clip.height)});
        clips.push_back(clips.empty() ? applied.Intersect(frame) : clips.back().Intersect(applied));
        masks.push_back(masks.empty() ? clip : masks.back().Intersect(clip));
        if (drawing) context.renderer.PushClip(clip);
    }

    void LeaveMask(Mask&) override
    {
        clips.pop_back();
        masks.pop_back();
        if (drawing) context.renderer.PopClip();
    }

private:
    void Draw(Graphic& graphic)
    {
        context.alpha = alpha;
        graphic.Draw(context);
    }

    DrawContext context;
    math::Rect frame;
    bool drawing = false;
    std::size_t visited = 0;
    // The masks' rectangles as given, and as the renderer fills them, in whole pixels.
    std::vector<math::Rect> masks;
    std::vector<math::Rect> clips;
    std::vector<Cover> covers;
};

} // namespace

void UiPainter::Paint(render::Renderer& renderer, render::Color background)
{
    Screen::SetSize(renderer.PixelSize());
    LayoutRebuilder::RebuildAll();
    renderer.BeginFrame(background);
    PaintWalker walker(renderer);
    walker.Paint();
}

} // namespace platform::gui
