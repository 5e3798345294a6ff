#include "platform/gui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UiState.h"

#include <vector>

namespace platform::gui {

using math::Rect;
using math::Vec2;
using render::Affine;

void RectTransform::MarkChanged()
{
    ++UiState::Current().rectChanges;
    // Below a rectangle already marked everything is marked, so the walk stops there.
    std::vector<const RectTransform*> pending{this};
    while (!pending.empty()) {
        const RectTransform* rect = pending.back();
        pending.pop_back();
        rect->dirty = true;
        const engine::GameObject& object = rect->GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            auto child = object.GetChild(i);
            if (!child) continue;
            auto childRect = child->GetComponent<RectTransform>();
            if (childRect && !childRect->dirty) pending.push_back(childRect.Get());
        }
    }
}

void RectTransform::SetSpec(const RectSpec& value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetSpec");
    if (value == spec) return;
    spec = value;
    MarkChanged();
}

namespace {

// Sets `field` and reports whether it changed, so unchanged writes (a layout pass settling)
// invalidate nothing.
template <typename T>
bool Assign(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void RectTransform::SetAnchorMin(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetAnchorMin");
    if (Assign(spec.anchorMin, value)) MarkChanged();
}
void RectTransform::SetAnchorMax(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetAnchorMax");
    if (Assign(spec.anchorMax, value)) MarkChanged();
}
void RectTransform::SetPivot(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetPivot");
    if (Assign(spec.pivot, value)) MarkChanged();
}
void RectTransform::SetAnchoredPosition(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetAnchoredPosition");
    if (Assign(spec.anchoredPosition, value)) MarkChanged();
}
void RectTransform::SetSizeDelta(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetSizeDelta");
    if (Assign(spec.sizeDelta, value)) MarkChanged();
}
void RectTransform::SetOffsetMin(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetOffsetMin");
    RectSpec changed = spec;
    changed.SetOffsetMin(value);
    SetSpec(changed);
}
void RectTransform::SetOffsetMax(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetOffsetMax");
    RectSpec changed = spec;
    changed.SetOffsetMax(value);
    SetSpec(changed);
}
void RectTransform::SetLocalScale(math::Vec2 value)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetLocalScale");
    if (Assign(scale, value)) MarkChanged();
}
void RectTransform::SetLocalRotation(float degrees)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetLocalRotation");
    if (Assign(rotation, degrees)) MarkChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    CLUB_ASSERT_MAIN_THREAD("RectTransform::SetSizeWithCurrentAnchors");
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->GetRect().Size()[axis] : Screen::Size()[axis];
    RectSpec changed = spec;
    changed.sizeDelta[axis] = size - (spec.anchorMax[axis] - spec.anchorMin[axis]) * parentSize;
    SetSpec(changed);
}

RectTransform* RectTransform::ParentRect() const
{
    auto parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>().Get() : nullptr;
}

void RectTransform::Refresh() const
{
    const std::uint64_t screenEpoch = UiState::Current().screenEpoch;
    if (!dirty && cachedScreenEpoch == screenEpoch) return;
    ++recomputations;
    if (RectTransform* parent = ParentRect()) {
        math::Rect parentRect = parent->GetRect();
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = parent->LocalToWorld() * Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    } else if (auto canvas = GetComponent<Canvas>()) {
        // A root canvas spans the screen in its own units, scaled up to pixels.
        float factor = canvas->ScaleFactor();
        math::Vec2 screen = Screen::Size();
        cachedRect = {0.0f, 0.0f, screen.x / factor, screen.y / factor};
        cachedWorld = Affine::Scale({factor, factor});
    } else {
        math::Vec2 screen = Screen::Size();
        math::Rect parentRect{0.0f, 0.0f, screen.x, screen.y};
        cachedRect = spec.LocalRect(parentRect);
        cachedWorld = Affine::Trs(spec.PivotIn(parentRect), rotation, scale);
    }
    dirty = false;
    cachedScreenEpoch = screenEpoch;
}

math::Rect RectTransform::GetRect() const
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
    math::Vec2 min = cachedRect.Min();
    math::Vec2 max = cachedRect.Max();
    return {{cachedWorld.Apply(min), cachedWorld.Apply({max.x, min.y}), cachedWorld.Apply(max),
        cachedWorld.Apply({min.x, max.y})}};
}

bool RectTransform::ScreenPointToLocal(math::Vec2 screen, math::Vec2& local) const
{
    Affine inverse;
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
    MarkChanged();
}
void RectTransform::OnEnable()
{
    MarkChanged();
}
void RectTransform::OnDisable()
{
    MarkChanged();
}

} // namespace platform::gui
