/*
 * Turns presses and drags into a value, and the value into anchors of the fill and the handle.
 * FollowPointer converts the pointer to a fraction of the track, SetNormalizedValue scales that to
 * the bounds, and Set stores it, moves the visuals and tells the listeners. Assigning direction,
 * minValue or maxValue directly moves nothing; that waits for the next changed value or OnEnable.
 */
#include "platform/gui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

using math::Vec2;

int Slider::Axis() const
{
    return direction == Direction::LEFT_TO_RIGHT || direction == Direction::RIGHT_TO_LEFT ? 0 : 1;
}

bool Slider::Reversed() const
{
    return direction == Direction::RIGHT_TO_LEFT || direction == Direction::TOP_TO_BOTTOM;
}

void Slider::SetValue(float v)
{
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v)
{
    Set(v, false);
}

float Slider::NormalizedValue() const
{
    // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, the value 7 gives -3 /
    // -10 = 0.3.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify)
{
    // std::clamp needs its low bound first, so swapped bounds are sorted here.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    v = std::clamp(v, low, high);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding: with wholeNumbers, going from 2.6 to 2.9 stays at 3
    // and calls no listener.
    if (v == value) return;
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals()
{
    int axis = Axis();
    float n = NormalizedValue();
    if (fillRect) {
        math::Vec2 anchorMin{0, 0};
        math::Vec2 anchorMax{1, 1};
        if (Reversed()) {
            // At n = 0.25 the fill runs from 0.75 to 1 along the axis, so it grows from the far
            // end.
            anchorMin[axis] = 1.0f - n;
        } else {
            anchorMax[axis] = n;
        }
        fillRect->SetAnchorMin(anchorMin);
        fillRect->SetAnchorMax(anchorMax);
    }
    if (handleRect) {
        math::Vec2 anchorMin{0, 0};
        math::Vec2 anchorMax{1, 1};
        float at = Reversed() ? 1.0f - n : n;
        anchorMin[axis] = at;
        anchorMax[axis] = at;
        handleRect->SetAnchorMin(anchorMin);
        handleRect->SetAnchorMax(anchorMax);
    }
}

void Slider::FollowPointer(math::Vec2 screen)
{
    // The track is the fill's parent when there is one, else the slider itself.
    RectTransform* track = fillRect ? fillRect->ParentRect() : nullptr;
    if (!track) track = GetComponent<RectTransform>().Get();
    math::Vec2 local;
    if (!track || !track->ScreenPointToLocal(screen, local)) return;
    math::Rect rect = track->GetRect();
    int axis = Axis();
    float span = rect.Size()[axis];
    if (span <= 0.0f) return;
    // On a track from -100 to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Past
    // the ends SetNormalizedValue clamps.
    float n = (local[axis] - rect.Min()[axis]) / span;
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& pointer)
{
    Selectable::OnPointerDown(pointer);
    if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(pointer.position);
}

void Slider::OnDrag(PointerEventData& pointer)
{
    if (IsActiveAndEnabled() && IsInteractable()) FollowPointer(pointer.position);
}

void Slider::Awake()
{
    Selectable::Awake();
    if (!fillRect) {
        if (auto fill = GetGameObject().Find("Fill Area/Fill")) fillRect = fill->GetComponent<RectTransform>();
    }
    if (!handleRect) {
        if (auto handle = GetGameObject().Find("Handle Slide Area/Handle"))
            handleRect = handle->GetComponent<RectTransform>();
    }
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

} // namespace platform::gui
