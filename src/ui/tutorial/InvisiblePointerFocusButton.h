#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/IBeginDragHandler.h"
#include "platform/gui/IDragHandler.h"
#include "platform/gui/IEndDragHandler.h"
#include "platform/gui/IPointerDownHandler.h"
#include "platform/gui/IPointerUpHandler.h"

namespace platform::engine {
class GameObject;
}

// A transparent touch area over the focus frame: hands the pointer's press, release and drags on
// to the framed control, so the control works through the tutorial overlay.
class InvisiblePointerFocusButton : public platform::engine::Component,
                                    public platform::gui::IPointerDownHandler,
                                    public platform::gui::IPointerUpHandler,
                                    public platform::gui::IBeginDragHandler,
                                    public platform::gui::IDragHandler,
                                    public platform::gui::IEndDragHandler {
public:
    platform::engine::Ref<platform::engine::GameObject> CurrentFocusedObject;

    void OnPointerDown(platform::gui::PointerEventData& pointer) override;
    void OnPointerUp(platform::gui::PointerEventData& pointer) override;
    void OnBeginDrag(platform::gui::PointerEventData& pointer) override;
    void OnDrag(platform::gui::PointerEventData& pointer) override;
    void OnEndDrag(platform::gui::PointerEventData& pointer) override;
};
