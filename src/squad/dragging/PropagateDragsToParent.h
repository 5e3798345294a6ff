#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"

#include <vector>

namespace platform::gui {
class Button;
struct PointerEventData;
} // namespace platform::gui

// Hands the drags that start on its element but are not meant for it to the drag handlers of its
// ancestors, nearest first: a sideways swipe over a plate still turns the pages, a vertical one
// still scrolls. The handlers are collected once, and again when the element moves.
class PropagateDragsToParent : public platform::engine::Component {
public:
    // Forward every drag event by itself; otherwise the element calls the three forwarders.
    bool propagateAllEvents = false;

    void PropagateBeginDrag(platform::gui::PointerEventData& eventData);
    void PropagateOnDrag(platform::gui::PointerEventData& eventData);
    void PropagateEndDrag(platform::gui::PointerEventData& eventData);
    std::size_t CachedDragHandlers() const { return dragHandlers.size(); }

protected:
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    void FillComponentsCache();

    platform::engine::Ref<platform::gui::Button> buttonComponent;
    std::vector<platform::engine::Ref<platform::engine::Component>> beginHandlers;
    std::vector<platform::engine::Ref<platform::engine::Component>> dragHandlers;
    std::vector<platform::engine::Ref<platform::engine::Component>> endHandlers;
};
