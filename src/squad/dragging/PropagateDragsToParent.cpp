/*
 * Collects the drag handlers among an element's ancestors and forwards begin, drag and end events
 * to them. The lists are filled on waking and on a parent change, so a handler added to an
 * ancestor in between is not reached. Drag and end calls must come in pairs, because the first
 * disables the element's button and the second enables it again.
 */
#include "squad/dragging/PropagateDragsToParent.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/PointerEventData.h"

using platform::engine::Component;
using platform::engine::Ref;

void PropagateDragsToParent::Awake()
{
    buttonComponent = GetComponent<platform::gui::Button>();
    FillComponentsCache();
}

void PropagateDragsToParent::OnTransformParentChanged()
{
    FillComponentsCache();
}

void PropagateDragsToParent::FillComponentsCache()
{
    beginHandlers.clear();
    dragHandlers.clear();
    endHandlers.clear();
    // Starting at the parent leaves out this element's own handlers; otherwise a forwarded drag
    // could come straight back here.
    for (auto ancestor = GetGameObject().Parent(); ancestor; ancestor = ancestor->Parent()) {
        for (const auto& component : ancestor->GetComponents<Component>()) {
            // The tests are separate because a component may implement one, two or all three
            // interfaces, and it joins each list that fits.
            if (dynamic_cast<platform::gui::IBeginDragHandler*>(component.Get())) beginHandlers.push_back(component);
            if (dynamic_cast<platform::gui::IDragHandler*>(component.Get())) dragHandlers.push_back(component);
            if (dynamic_cast<platform::gui::IEndDragHandler*>(component.Get())) endHandlers.push_back(component);
        }
    }
}

namespace {

// Each handler gets its own copy: one that passes the drag on must not take it from the element.
template <class Handler, class Call>
void Forward(const std::vector<Ref<Component>>& handlers, const platform::gui::PointerEventData& eventData, Call call)
{
    for (const auto& handler : handlers) {
        // The lists hold plain component references, so the interface is looked up again; an empty
        // reference gives null and is skipped.
        if (auto* h = dynamic_cast<Handler*>(handler.Get())) {
            platform::gui::PointerEventData copy = eventData;
            call(*h, copy);
        }
    }
}

} // namespace

void PropagateDragsToParent::PropagateBeginDrag(platform::gui::PointerEventData& eventData)
{
    Forward<platform::gui::IBeginDragHandler>(
        beginHandlers, eventData, [](auto& h, auto& data) { h.OnBeginDrag(data); });
}

void PropagateDragsToParent::PropagateOnDrag(platform::gui::PointerEventData& eventData)
{
    // A disabled button keeps the release that ends a swipe from counting as a press.
    if (buttonComponent) buttonComponent->SetEnabled(false);
    Forward<platform::gui::IDragHandler>(dragHandlers, eventData, [](auto& h, auto& data) { h.OnDrag(data); });
}

void PropagateDragsToParent::PropagateEndDrag(platform::gui::PointerEventData& eventData)
{
    // Enabled before forwarding, so the handlers already find the button usable.
    if (buttonComponent) buttonComponent->SetEnabled(true);
    Forward<platform::gui::IEndDragHandler>(endHandlers, eventData, [](auto& h, auto& data) { h.OnEndDrag(data); });
}
