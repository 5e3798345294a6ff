/*
 * Passes each drag event to the scroll view and pager currently set on the shared relay. Awake
 * publishes the relay through Core, and others change its two targets there; an empty target is
 * skipped.
 */
#include "squad/dragging/DragPropagationReference.h"

#include "core/locator/Core.h"
#include "platform/gui/HorizontalScrollSnap.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/ScrollView.h"

namespace {

// Each target gets its own copy, so neither can redirect the gesture for the other.
template <class Call>
void Relay(DragPropagationReference& relay, const platform::gui::PointerEventData& pointer, Call call)
{
    // The targets are looked up at each event, so a change in mid-drag sends the remaining events
    // to the new ones.
    if (auto& view = relay.scrollViewToReceivePropagatedDrags) {
        platform::gui::PointerEventData copy = pointer;
        call(*view, copy);
    }
    if (auto& pager = relay.horizontalPager) {
        platform::gui::PointerEventData copy = pointer;
        call(*pager, copy);
    }
}

} // namespace

void DragPropagationReference::Awake()
{
    // The latest relay to wake replaces any earlier one.
    Core::dragPropagationReference = this;
}

void DragPropagationReference::OnBeginDrag(platform::gui::PointerEventData& pointer)
{
    Relay(*this, pointer, [](auto& target, auto& data) { target.OnBeginDrag(data); });
}

void DragPropagationReference::OnDrag(platform::gui::PointerEventData& pointer)
{
    Relay(*this, pointer, [](auto& target, auto& data) { target.OnDrag(data); });
}

void DragPropagationReference::OnEndDrag(platform::gui::PointerEventData& pointer)
{
    Relay(*this, pointer, [](auto& target, auto& data) { target.OnEndDrag(data); });
}
