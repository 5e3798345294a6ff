#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"

namespace platform::gui {
class HorizontalScrollSnap;
class ScrollView;
} // namespace platform::gui

// One shared relay for drags that are not meant for the element they start on: it hands each to
// the scroll view and the pager in charge at the moment, the scroll view first.
class DragPropagationReference : public platform::engine::Component,
                                 public platform::gui::IBeginDragHandler,
                                 public platform::gui::IDragHandler,
                                 public platform::gui::IEndDragHandler {
public:
    platform::engine::Ref<platform::gui::ScrollView> scrollViewToReceivePropagatedDrags;
    platform::engine::Ref<platform::gui::HorizontalScrollSnap> horizontalPager;

    void OnBeginDrag(platform::gui::PointerEventData& pointer) override;
    void OnDrag(platform::gui::PointerEventData& pointer) override;
    void OnEndDrag(platform::gui::PointerEventData& pointer) override;

protected:
    void Awake() override;
};
