/*
 * Routes input events to widgets by raycasting for the object under the pointer and climbing from
 * it to the nearest handler. Each pressed pointer has an entry in `pointers`, made by PointerDown
 * and removed by PointerUp, which carries the press target, the drag target and whether a click is
 * still possible. Moves and releases without an entry are ignored. PointerMove turns a press into
 * a drag past the threshold, and PointerUp settles click, drop and end of drag. Enabled systems
 * form a list in UiState whose last entry receives the input.
 */
#include "platform/gui/EventSystem.h"

#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IDropHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/IPointerClickHandler.h"
#include "platform/gui/IPointerDownHandler.h"
#include "platform/gui/IPointerUpHandler.h"
#include "platform/gui/IScrollHandler.h"
#include "platform/gui/InputField.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UiState.h"
#include "platform/gui/UiWalker.h"

namespace platform::gui {

using engine::GameObject;
using engine::Ref;
using math::Vec2;

namespace {

std::vector<EventSystem*>& Systems()
{
    return UiState::Current().eventSystems;
}

// Finds the topmost raycast target at a point during a walk of the canvases. `masks` holds the
// masks around the graphic being visited, pushed on entry and popped on leaving.
class RaycastWalker : public UiWalker {
public:
    explicit RaycastWalker(math::Vec2 point) : point(point) {}
    Ref<GameObject> hit;

protected:
    void Visit(Graphic& graphic, bool) override
    {
        if (!blocksRaycasts || !graphic.raycastTarget) return;
        // The point must lie inside each enclosing mask, so the hidden part of a scrolled row
        // catches nothing.
        for (const Mask* mask : masks) {
            auto rect = mask->GetComponent<RectTransform>();
            if (!rect || !rect->ContainsScreenPoint(point)) return;
        }
        RectTransform* rect = graphic.Rect();
        // Later in drawing order is on top, so the last hit wins.
        if (rect && rect->ContainsScreenPoint(point)) hit = Ref<GameObject>(&graphic.GetGameObject());
    }
    void EnterMask(Mask& mask) override { masks.push_back(&mask); }
    void LeaveMask(Mask&) override { masks.pop_back(); }

private:
    math::Vec2 point;
    std::vector<const Mask*> masks;
};

template <typename Handler>
bool Handles(const GameObject& object)
{
    // Disabled components do not count, so the search climbs past an object whose handlers are all
    // off.
    for (const auto& component : object.GetComponents<engine::Component>()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.Get())) return true;
    }
    return false;
}

// The nearest object at or above `from` with an enabled handler of the kind.
template <typename Handler>
Ref<GameObject> HandlerObject(const Ref<GameObject>& from)
{
    for (Ref<GameObject> at = from; at; at = at->Parent()) {
        if (Handles<Handler>(*at)) return at;
    }
    return {};
}

template <typename Handler, typename Call>
void Execute(const Ref<GameObject>& target, Call call)
{
    if (!target) return;
    // Each enabled handler of the kind on the target is called, not just the first.
    for (const auto& component : target->GetComponents<engine::Component>()) {
        // An earlier handler may have taken the object down.
        if (!target || !component || !component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) call(*handler);
    }
}

// The ancestor counts as within itself; an empty `object` is within nothing.
bool IsWithin(const Ref<GameObject>& object, const GameObject& ancestor)
{
    for (Ref<GameObject> at = object; at; at = at->Parent()) {
        if (at.Get() == &ancestor) return true;
    }
    return false;
}

} // namespace

EventSystem* EventSystem::Current()
{
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::Dispatch(const InputEvent& event)
{
    if (EventSystem* system = Current()) system->Handle(event);
}

void EventSystem::Handle(const InputEvent& event)
{
    switch (event.type) {
    case InputEvent::Type::POINTER_DOWN:
        PointerDown(event.pointerId, event.position);
        break;
    case InputEvent::Type::POINTER_MOVE:
        PointerMove(event.pointerId, event.position);
        break;
    case InputEvent::Type::POINTER_UP:
        PointerUp(event.pointerId, event.position);
        break;
    case InputEvent::Type::BACK_KEY:
        engine::Application::Current().SetBackKeyPressed();
        break;
    case InputEvent::Type::TEXT:
        if (InputField* field = InputField::Focused()) field->AppendText(event.text);
        break;
    case InputEvent::Type::BACKSPACE:
        if (InputField* field = InputField::Focused()) field->Backspace();
        break;
    case InputEvent::Type::SUBMIT:
        if (InputField* field = InputField::Focused()) field->DeactivateInputField();
        break;
    case InputEvent::Type::SCROLL:
        Scroll(event.position, event.scrollDelta);
        break;
    }
}

void EventSystem::Scroll(math::Vec2 position, math::Vec2 delta)
{
    // A temporary pointer that never enters `pointers`, so the wheel works with nothing pressed
    // and leaves a press under way untouched.
    PointerEventData pointer;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.scrollDelta = delta;
    pointer.hovered = Raycast(position);
    Execute<IScrollHandler>(
        HandlerObject<IScrollHandler>(pointer.hovered), [&](IScrollHandler& h) { h.OnScroll(pointer); });
}

Ref<GameObject> EventSystem::Raycast(math::Vec2 screen)
{
    // One walker serves all the canvases in drawing order, so a hit in a later canvas replaces one
    // from an earlier canvas.
    RaycastWalker walker(screen);
    for (Canvas* canvas : Canvas::DrawOrder()) {
        if (canvas->raycasting) walker.Walk(*canvas);
    }
    return walker.hit;
}

void EventSystem::PointerDown(int pointerId, math::Vec2 position)
{
    // A second down for an id still held is dropped, keeping the state of the first press.
    if (pointers.count(pointerId)) return;
    // The ignored finger gets no entry, so its later moves and release are ignored too.
    if (!MultiTouchEnabled() && !pointers.empty()) return;
    PointerEventData& pointer = pointers[pointerId];
    pointer.pointerId = pointerId;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.hovered = Raycast(position);

    // A press outside the focused field, or on nothing at all, ends the editing; a press on the
    // field or its children keeps it.
    if (InputField* field = InputField::Focused(); field && !IsWithin(pointer.hovered, field->GetGameObject())) {
        field->DeactivateInputField();
    }

    // A down handler takes the press; only when there is none at or above the hit does the nearest
    // click handler become the press target.
    Ref<GameObject> press = HandlerObject<IPointerDownHandler>(pointer.hovered);
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    } else {
        press = HandlerObject<IPointerClickHandler>(pointer.hovered);
    }
    pointer.pointerPress = press;
    pointer.eligibleForClick = true;
    pointer.pointerDrag = HandlerObject<IDragHandler>(pointer.hovered);
}

void EventSystem::PointerMove(int pointerId, math::Vec2 position)
{
    auto found = pointers.find(pointerId);
    if (found == pointers.end()) return;
    PointerEventData& pointer = found->second;
    // Taken before `position` is overwritten, since the delta is the step from the previous event.
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.hovered = Raycast(position);

    if (pointer.pointerDrag && !pointer.dragging) {
        // Measured from the press, not from the last move, so slow drags add up: with a threshold
        // of 10, an offset of (6, 8) is exactly 10 and starts the drag.
        math::Vec2 moved = position - pointer.pressPosition;
        if (std::hypot(moved.x, moved.y) >= dragThreshold) {
            pointer.dragging = true;
            // A handler may pass the drag up (a list that scrolls only across the drag); the one
            // it names begins it in its place.
            Ref<GameObject> began;
            // Stops once a handler leaves `pointerDrag` naming itself, or empties it. The limit of
            // 16 ends the loop if two handlers keep passing the drag to each other.
            for (int hops = 0; hops < 16 && pointer.pointerDrag && pointer.pointerDrag != began; ++hops) {
                began = pointer.pointerDrag;
                Execute<IBeginDragHandler>(began, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
            }
            // Nobody wanted the drag: the press stays and can still become a click, and with no
            // drag target later moves do not try again.
            if (!pointer.pointerDrag) {
                pointer.dragging = false;
                return;
            }
            // A drag that starts on a button inside a scroll view takes the press away from it.
            if (pointer.pointerPress && pointer.pointerPress != pointer.pointerDrag) {
                Execute<IPointerUpHandler>(pointer.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
                pointer.pointerPress = {};
            }
            // Cleared even when the pressed object is the one dragged, so a release on it after a
            // drag is not a click.
            pointer.eligibleForClick = false;
        }
    }
    if (pointer.dragging) Execute<IDragHandler>(pointer.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pointer); });
}

void EventSystem::PointerUp(int pointerId, math::Vec2 position)
{
    auto found = pointers.find(pointerId);
    if (found == pointers.end()) return;
    // Copied and erased before any handler runs: the id is free again, and a handler that disables
    // this system, which clears `pointers`, leaves the data in use intact.
    PointerEventData pointer = found->second;
    pointers.erase(found);
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.hovered = Raycast(position);

    Execute<IPointerUpHandler>(pointer.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    // Press and release may hit different children, say a button's icon and then its label; it is
    // a click when both climb to the same object.
    Ref<GameObject> clickTarget = HandlerObject<IPointerClickHandler>(pointer.hovered);
    if (pointer.eligibleForClick && pointer.pointerPress && clickTarget == pointer.pointerPress) {
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    }
    if (pointer.dragging) {
        // The drop comes before the end of the drag, so the receiver acts before the dragged
        // object's OnEndDrag does its tidying.
        Execute<IDropHandler>(
            HandlerObject<IDropHandler>(pointer.hovered), [&](IDropHandler& h) { h.OnDrop(pointer); });
        Execute<IEndDragHandler>(pointer.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    }
}

Ref<GameObject> EventSystem::DragHandlerAbove(const GameObject& object)
{
    // Starts at the parent, because naming the object itself would end the hand-over in
    // PointerMove. An empty result, set as the pointer's drag, drops the drag.
    return HandlerObject<IDragHandler>(object.Parent());
}

void EventSystem::SetMultiTouchEnabled(bool enabled)
{
    // Shared by all event systems of the current UiState. It is read only when a pointer goes
    // down, so fingers already held keep working.
    UiState::Current().multiTouch = enabled;
}

bool EventSystem::MultiTouchEnabled()
{
    return UiState::Current().multiTouch;
}

void EventSystem::OnEnable()
{
    Systems().push_back(this);
}

void EventSystem::OnDisable()
{
    // Removed wherever it stands in the list; if it was last, the one enabled before it takes
    // over.
    std::erase(Systems(), this);
    pointers.clear();
}

} // namespace platform::gui
