/*
 * Scrolls a content rectangle behind a viewport by drag, wheel, inertia or a normalized position.
 * Each of these works out a new anchored position, corrects it with Offset where the movement type
 * has edges, and hands it to MoveContent, which moves the content and tells the listeners. A drag
 * runs from OnBeginDrag through OnDrag to OnEndDrag, while LateUpdate measures its speed and, once
 * it is released, glides or settles the content.
 */
#include "platform/gui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/RectTransform.h"

namespace platform::gui {

using math::Rect;
using math::Vec2;

namespace {

// Overshoot shrinks the further it goes, like a rubber band.
float RubberDelta(float overStretching, float viewSize)
{
    // The result keeps the sign of the overshoot and stays below viewSize however far the pull
    // goes: 100 units past the edge of a 100-unit view show as about 35.
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

} // namespace

void ScrollView::Awake()
{
    // References set beforehand are kept; only empty ones are looked up by child name.
    if (!viewport) {
        if (auto found = GetGameObject().Find("Viewport")) viewport = found->GetComponent<RectTransform>();
    }
    if (!content) {
        auto found = GetGameObject().Find("Viewport/Content");
        if (!found) found = GetGameObject().Find("Content");
        if (found) content = found->GetComponent<RectTransform>();
    }
}

RectTransform* ScrollView::View() const
{
    if (viewport) return viewport.Get();
    return GetComponent<RectTransform>().Get();
}

math::Rect ScrollView::ViewBounds() const
{
    RectTransform* view = View();
    return view ? view->GetRect() : math::Rect{};
}

math::Rect ScrollView::ContentBounds() const
{
    RectTransform* view = View();
    if (!view || !content) return {};
    render::Affine toView;
    // A view whose transform can't be inverted, such as one scaled to zero, gives an empty
    // rectangle.
    if (!view->LocalToWorld().Invert(toView)) return {};
    // All four corners are converted and then boxed, so a content rotated or scaled relative to
    // the view is still measured in the view's axes.
    render::Quad quad = content->WorldQuad();
    render::Quad local{{toView.Apply(quad.corners[0]), toView.Apply(quad.corners[1]), toView.Apply(quad.corners[2]),
        toView.Apply(quad.corners[3])}};
    return local.Bounds();
}

math::Vec2 ScrollView::Offset(math::Vec2 shift) const
{
    math::Vec2 offset;
    if (movementType == MovementType::UNRESTRICTED) return offset;
    math::Rect view = ViewBounds();
    math::Rect bounds = ContentBounds();
    // The shift is applied to the measured bounds only, so callers can test a position before
    // moving anything.
    bounds.x += shift.x;
    bounds.y += shift.y;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        float contentMin = bounds.Min()[axis];
        float contentMax = bounds.Max()[axis];
        float viewMin = view.Min()[axis];
        float viewMax = view.Max()[axis];
        if (contentMax - contentMin <= viewMax - viewMin) {
            // Content smaller than the view rests at the start: the left, or the top.
            offset[axis] = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (contentMin > viewMin) {
            // A gap before the content's low edge: with the view at 0 to 100 and the content at 10
            // to 310, the offset is -10.
            offset[axis] = viewMin - contentMin;
        } else if (contentMax < viewMax) {
            offset[axis] = viewMax - contentMax;
        }
    }
    return offset;
}

void ScrollView::MoveContent(math::Vec2 position)
{
    if (!content) return;
    math::Vec2 current = content->AnchoredPosition();
    // An axis that doesn't scroll keeps its current value here, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Listeners hear only of real changes, so settling at rest each frame stays silent.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

math::Vec2 ScrollView::NormalizedPosition() const
{
    math::Rect view = ViewBounds();
    math::Rect bounds = ContentBounds();
    math::Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.Size()[axis] - view.Size()[axis];
        // The share of the hidden length lying before the view's low edge: a view at 0 to 100 over
        // content at -50 to 250 hides 200 and gives 50 / 200 = 0.25. Content that fits reports its
        // resting place, left (0) and top (1).
        result[axis] = hidden <= 0.0f ? (axis == 0 ? 0.0f : 1.0f) : (view.Min()[axis] - bounds.Min()[axis]) / hidden;
    }
    return result;
}

void ScrollView::SetAxis(int axis, float value)
{
    if (!content) return;
    math::Rect view = ViewBounds();
    math::Rect bounds = ContentBounds();
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.0f) return;
    // The reverse of NormalizedPosition: 0.25 of 200 hidden units puts the content's low edge 50
    // below the view's. The anchored position then moves by the difference, so the anchors
    // themselves don't matter.
    float target = view.Min()[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    math::Vec2 position = content->AnchoredPosition();
    position[axis] += target - bounds.Min()[axis];
    MoveContent(position);
}

void ScrollView::SetNormalizedPosition(math::Vec2 value)
{
    // Each axis moves on its own, so listeners may be called twice, the first time with only x
    // updated.
    SetAxis(0, value.x);
    SetAxis(1, value.y);
}

void ScrollView::SetHorizontalNormalizedPosition(float value)
{
    SetAxis(0, value);
}

void ScrollView::SetVerticalNormalizedPosition(float value)
{
    SetAxis(1, value);
}

void ScrollView::OnBeginDrag(PointerEventData& pointer)
{
    RectTransform* view = View();
    if (!IsActiveAndEnabled() || !content || !view) return;
    // A drag along the axis this view does not scroll belongs to whatever holds it (a pager).
    const math::Vec2 moved = pointer.position - pointer.pressPosition;
    // An exact diagonal counts as vertical.
    const bool alongX = std::abs(moved.x) > std::abs(moved.y);
    if (horizontal != vertical && alongX != horizontal) {
        // The drag goes to the next handler above, and since dragging stays false, this view
        // ignores it from here on.
        pointer.pointerDrag = EventSystem::DragHandlerAbove(GetGameObject());
        return;
    }
    // From the press, not from where the drag threshold was crossed: the content stays under
    // the finger.
    if (!view->ScreenPointToLocal(pointer.pressPosition, pointerStart)) return;
    contentStart = content->AnchoredPosition();
    // Starting from the current position keeps movement before the drag out of the first speed
    // sample.
    previousPosition = contentStart;
    velocity = {};
    dragging = true;
}

void ScrollView::OnDrag(PointerEventData& pointer)
{
    RectTransform* view = View();
    if (!dragging || !content || !view) return;
    math::Vec2 local;
    if (!view->ScreenPointToLocal(pointer.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so an event that is
    // skipped or clamped leaves no lasting error.
    math::Vec2 position = contentStart + (local - pointerStart);
    math::Vec2 offset = Offset(position - content->AnchoredPosition());
    if (movementType == MovementType::CLAMPED) {
        position += offset;
    } else if (movementType == MovementType::ELASTIC) {
        math::Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            // Adding the offset alone would land on the edge; taking off the damped overshoot,
            // which has the same sign, leaves the content partly past it.
            if (offset[axis] != 0.0f)
                position[axis] = position[axis] + offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, since the glide starts from it.
    dragging = false;
}

void ScrollView::OnScroll(PointerEventData& pointer)
{
    RectTransform* view = View();
    if (!IsActiveAndEnabled() || !content || !view || dragging) return;
    math::Vec2 from;
    math::Vec2 to;
    // Converting both ends of the wheel's movement turns screen pixels into view units, whatever
    // the view's scale.
    if (!view->ScreenPointToLocal(pointer.position, from)
        || !view->ScreenPointToLocal(pointer.position + pointer.scrollDelta, to)) {
        return;
    }
    math::Vec2 shift = to - from;
    // A view that scrolls only across takes the wheel's usual turn for that: down shows what is right.
    if (horizontal && !vertical && shift.x == 0.0f) shift.x = -shift.y;
    if (!horizontal) shift.x = 0.0f;
    if (!vertical) shift.y = 0.0f;
    math::Vec2 position = content->AnchoredPosition() + shift;
    // A wheel never pulls past the edges, elastic or not.
    if (movementType != MovementType::UNRESTRICTED) position += Offset(position - content->AnchoredPosition());
    MoveContent(position);
}

namespace {

// A critically damped spring towards `target`: no overshoot, and it keeps the speed it arrives with.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt)
{
    // The floor keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace

// Moves the content by one frame of its own speed. The caller has checked that there is content
// and that dt is above zero.
void ScrollView::Glide(float dt)
{
    math::Vec2 position = content->AnchoredPosition();
    const math::Vec2 offset = Offset({});
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
            velocity[axis] = 0.0f;
            continue;
        }
        if (movementType == MovementType::ELASTIC && offset[axis] != 0.0f) {
            // Past an end the glide turns into the spring back; a fling overshoots and returns.
            float speed = velocity[axis];
            const float edge = position[axis] + offset[axis];
            position[axis] = SmoothDamp(position[axis], edge, speed, elasticity, dt);
            // The spring only approaches the edge, so it is ended once both distance and speed are
            // small.
            if (std::abs(edge - position[axis]) < 0.5f && std::abs(speed) < 1.0f) {
                position[axis] = edge;
                speed = 0.0f;
            }
            velocity[axis] = speed;
            continue;
        }
        // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
        // to 135 after one second, in however many steps. Under 1 unit per second it stops.
        velocity[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
        position[axis] += velocity[axis] * dt;
    }
    if (movementType == MovementType::CLAMPED) {
        const math::Vec2 over = Offset(position - content->AnchoredPosition());
        for (int axis = 0; axis < 2; ++axis) {
            // Hitting an end stops that axis, so no leftover speed keeps pushing against the edge.
            if (over[axis] != 0.0f) velocity[axis] = 0.0f;
        }
        position += over;
    }
    MoveContent(position);
}

void ScrollView::LateUpdate()
{
    if (!content) return;
    // Unscaled time, so lists still settle while game time is slowed or stopped.
    const float dt = engine::Application::Current().GetTime().UnscaledDeltaTime();
    if (inertia && dragging) {
        // The finger's speed, smoothed over the last frames so one jerk does not fling the list.
        const math::Vec2 position = content->AnchoredPosition();
        if (dt > 0.0f) {
            const math::Vec2 now = (position - previousPosition) * (1.0f / dt);
            // A frame of 0.02 s moves the speed a fifth of the way to the new sample, and one of
            // 0.1 s or more takes it whole. A finger held still brings the speed down, so letting
            // go after a pause doesn't fling.
            velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10.0f);
        }
        previousPosition = position;
        return;
    }
    if (inertia && !dragging && dt > 0.0f) {
        Glide(dt);
        return;
    }
    if (dragging || movementType == MovementType::UNRESTRICTED) return;
    math::Vec2 offset = Offset({});
    if (offset == math::Vec2{}) return;
    math::Vec2 position = content->AnchoredPosition();
    // Zero elasticity snaps back at once, which also keeps it out of the division below.
    if (movementType == MovementType::CLAMPED || elasticity <= 0.0f) {
        MoveContent(position + offset);
        return;
    }
    // Most of the way back within `elasticity`; snapped once under half a unit.
    float fraction = 1.0f - std::exp(-3.0f * dt / elasticity);
    math::Vec2 step = offset * fraction;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(offset[axis] - step[axis]) < 0.5f) step[axis] = offset[axis];
    }
    MoveContent(position + step);
}

} // namespace platform::gui
