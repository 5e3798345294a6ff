#include "platform/gui/RectTransform.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/Screen.h"

namespace platform::gui {

using render::Affine;
using render::Rect;
using render::Vec2;

namespace {

std::uint64_t generation = 1;

} // namespace

void RectTransform::MarkAllChanged() { ++generation; }

std::uint64_t RectTransform::Generation() { return generation; }

void RectTransform::Changed() { MarkAllChanged(); }

void RectTransform::SetSpec(const RectSpec& value)
{
    if (value == spec) return;
    spec = value;
    Changed();
}

void RectTransform::SetAnchorMin(Vec2 value) { spec.anchorMin = value; Changed(); }
void RectTransform::SetAnchorMax(Vec2 value) { spec.anchorMax = value; Changed(); }
void RectTransform::SetPivot(Vec2 value) { spec.pivot = value; Changed(); }
void RectTransform::SetAnchoredPosition(Vec2 value) { spec.anchoredPosition = value; Changed(); }
void RectTransform::SetSizeDelta(Vec2 value) { spec.sizeDelta = value; Changed(); }
void RectTransform::SetOffsetMin(Vec2 value) { spec.SetOffsetMin(value); Changed(); }
void RectTransform::SetOffsetMax(Vec2 value) { spec.SetOffsetMax(value); Changed(); }
void RectTransform::SetLocalScale(Vec2 value) { scale = value; Changed(); }
void RectTransform::SetLocalRotation(float degrees) { rotation = degrees; Changed(); }

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[axis] : Screen::Size()[axis];
    spec.sizeDelta[axis] = size - (spec.anchorMax[axis] - spec.anchorMin[axis]) * parentSize;
    Changed();
}

RectTransform* RectTransform::ParentRect() const
{
    auto parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}

void RectTransform::Refresh() const
{
    if (cachedGeneration == generation) return;
    if (RectTransform* parent = ParentRect()) {
        Rect parentRect = parent->GetRect();
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = parent->LocalToWorld() * Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    } else if (auto canvas = GetComponent<Canvas>()) {
        // A root canvas spans the screen in its own units, scaled up to pixels.
        float factor = canvas->ScaleFactor();
        Vec2 screen = Screen::Size();
        cachedRect = {0.0f, 0.0f, screen.x / factor, screen.y / factor};
        cachedWorld = Affine::Scale({factor, factor});
    } else {
        Vec2 screen = Screen::Size();
        Rect parentRect{0.0f, 0.0f, screen.x, screen.y};
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    }
    cachedGeneration = generation;
}

Rect RectTransform::GetRect() const
{
    Refresh();
    return cachedRect;
}

const Affine& RectTransform::LocalToWorld() const
{
    Refresh();
    return cachedWorld;
}

render::Quad RectTransform::WorldQuad() const
{
    Refresh();
    Vec2 min = cachedRect.Min();
    Vec2 max = cachedRect.Max();
    return {{cachedWorld.Apply(min), cachedWorld.Apply({max.x, min.y}), cachedWorld.Apply(max), cachedWorld.Apply({min.x, max.y})}};
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const
{
    Affine inverse;
    if (!LocalToWorld().Invert(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const
{
    Vec2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

void RectTransform::OnTransformParentChanged() { Changed(); }
void RectTransform::OnEnable() { Changed(); }
void RectTransform::OnDisable() { Changed(); }

} // namespace platform::gui
