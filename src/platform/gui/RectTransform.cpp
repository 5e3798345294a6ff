/*
 * Computes a rectangle's local geometry and its transform to screen pixels, on demand. All
 * rectangles share one generation counter: a change raises it, and a later read through Refresh
 * recomputes the cache, asking the parent first. Reads between changes cost only a comparison.
 */
#include "platform/gui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Screen.h"

namespace platform::gui {

using math::Rect;
using math::Vec2;
using render::Affine;

namespace {

// One counter for the whole tree, because a parent's change also moves everything below it.
std::uint64_t generation = 1;

} // namespace

void RectTransform::MarkAllChanged()
{
    ++generation;
}

std::uint64_t RectTransform::Generation()
{
    return generation;
}

void RectTransform::Changed()
{
    MarkAllChanged();
}

void RectTransform::SetSpec(const RectSpec& value)
{
    // An equal spec leaves every cache valid, so layouts may set the same values repeatedly at no
    // cost.
    if (value == spec) return;
    spec = value;
    Changed();
}

void RectTransform::SetAnchorMin(math::Vec2 value)
{
    spec.anchorMin = value;
    Changed();
}
void RectTransform::SetAnchorMax(math::Vec2 value)
{
    spec.anchorMax = value;
    Changed();
}
void RectTransform::SetPivot(math::Vec2 value)
{
    spec.pivot = value;
    Changed();
}
void RectTransform::SetAnchoredPosition(math::Vec2 value)
{
    spec.anchoredPosition = value;
    Changed();
}
void RectTransform::SetSizeDelta(math::Vec2 value)
{
    spec.sizeDelta = value;
    Changed();
}
void RectTransform::SetOffsetMin(math::Vec2 value)
{
    spec.SetOffsetMin(value);
    Changed();
}
void RectTransform::SetOffsetMax(math::Vec2 value)
{
    spec.SetOffsetMax(value);
    Changed();
}
void RectTransform::SetLocalScale(math::Vec2 value)
{
    scale = value;
    Changed();
}
void RectTransform::SetLocalRotation(float degrees)
{
    rotation = degrees;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[axis] : Screen::Size()[axis];
    // Takes off what the anchors already span: size 200 with anchors 0 and 1 in a parent of 300
    // stores -100.
    spec.sizeDelta[axis] = size - (spec.anchorMax[axis] - spec.anchorMin[axis]) * parentSize;
    Changed();
}

RectTransform* RectTransform::ParentRect() const
{
    auto parent = GetGameObject().Parent();
    // A parent object without a RectTransform counts as none, so the rectangle is then treated as
    // a root.
    return parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}

void RectTransform::Refresh() const
{
    // Only the counter is compared. A new screen size or canvas scale therefore shows up only once
    // the counter has been raised.
    if (cachedGeneration == generation) return;
    // The parent is tested before the canvas, so a canvas inside another rectangle is laid out by
    // its spec like any widget. Reading the parent refreshes the chain up to the root.
    if (RectTransform* parent = ParentRect()) {
        math::Rect parentRect = parent->GetRect();
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = parent->LocalToWorld() * Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    } else if (auto canvas = GetComponent<Canvas>()) {
        // A root canvas spans the screen in its own units, scaled up to pixels.
        float factor = canvas->ScaleFactor();
        math::Vec2 screen = Screen::Size();
        // The spec, rotation and scale play no part here. A screen 1920 wide at factor 2 gives a
        // canvas 960 wide, with its origin in the corner.
        cachedRect = {0.0f, 0.0f, screen.x / factor, screen.y / factor};
        cachedWorld = Affine::Scale({factor, factor});
    } else {
        math::Vec2 screen = Screen::Size();
        math::Rect parentRect{0.0f, 0.0f, screen.x, screen.y};
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    }
    cachedGeneration = generation;
}

math::Rect RectTransform::GetRect() const
{
    Refresh();
    return cachedRect;
}

const Affine& RectTransform::LocalToWorld() const
{
    // The reference is to the cache, which a later refresh overwrites; copy it to keep the old
    // value.
    Refresh();
    return cachedWorld;
}

render::Quad RectTransform::WorldQuad() const
{
    Refresh();
    math::Vec2 min = cachedRect.Min();
    math::Vec2 max = cachedRect.Max();
    return {{cachedWorld.Apply(min), cachedWorld.Apply({max.x, min.y}), cachedWorld.Apply(max),
        cachedWorld.Apply({min.x, max.y})}};
}

bool RectTransform::ScreenPointToLocal(math::Vec2 screen, math::Vec2& local) const
{
    Affine inverse;
    // A transform flattened by a zero scale has no inverse; `local` is then left untouched, and
    // ContainsScreenPoint stops before reading it.
    if (!LocalToWorld().Invert(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(math::Vec2 screen) const
{
    math::Vec2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::OnTransformParentChanged()
{
    Changed();
}
void RectTransform::OnEnable()
{
    Changed();
}
void RectTransform::OnDisable()
{
    Changed();
}

} // namespace platform::gui
