/*
 * Passes each pointer event on to a handler looked up on the focused object at that moment. The
 * search runs anew for every event, so a change of `CurrentFocusedObject` takes effect with the
 * next one, and press, drag and release may reach different components. With no object or no
 * matching handler the event is dropped.
 */
#include "ui/tutorial/InvisiblePointerFocusButton.h"

#include "platform/engine/GameObject.h"

using platform::engine::Component;
using platform::gui::PointerEventData;

namespace {

// The first enabled handler of the kind on the object or below it.
template <class Handler>
Handler* FindHandler(const platform::engine::Ref<platform::engine::GameObject>& object)
{
    if (!object) return nullptr;
    for (const auto& component : object->GetComponentsInChildren<Component>()) {
        // Skipping a disabled component lets a later enabled one take the event.
        if (!component || !component->IsActiveAndEnabled()) continue;
        // Handler interfaces are not part of Component, so only a run-time cast can tell whether
        // this component has one.
        if (auto* handler = dynamic_cast<Handler*>(component.Get())) return handler;
    }
    return nullptr;
}

} // namespace

void InvisiblePointerFocusButton::OnPointerDown(PointerEventData& pointer)
{
    if (auto* handler = FindHandler<platform::gui::IPointerDownHandler>(CurrentFocusedObject)) {
        handler->OnPointerDown(pointer);
    }
}

void InvisiblePointerFocusButton::OnPointerUp(PointerEventData& pointer)
{
    if (auto* handler = FindHandler<platform::gui::IPointerUpHandler>(CurrentFocusedObject)) {
        handler->OnPointerUp(pointer);
    }
}

void InvisiblePointerFocusButton::OnBeginDrag(PointerEventData& pointer)
{
    if (auto* handler = FindHandler<platform::gui::IBeginDragHandler>(CurrentFocusedObject)) {
        handler->OnBeginDrag(pointer);
    }
}

void InvisiblePointerFocusButton::OnDrag(PointerEventData& pointer)
{
    if (auto* handler = FindHandler<platform::gui::IDragHandler>(CurrentFocusedObject)) handler->OnDrag(pointer);
}

void InvisiblePointerFocusButton::OnEndDrag(PointerEventData& pointer)
{
    if (auto* handler = FindHandler<platform::gui::IEndDragHandler>(CurrentFocusedObject)) {
        handler->OnEndDrag(pointer);
    }
}
